/*
 * Answers one calculation request for the driver. It first checks that the object names only the
 * six fraction parts, "mode" and "op", that all six parts are present and that the mode is 0 or 1.
 * It then reads each part into two FractionOperand values, runs a CCalculation on them, and
 * answers with either its refusal or the stored result and the texts the result fields would show.
 * ReadPart and ReadOperator turn JSON parts into the dialog's own values, and any malformed part
 * ends in BadRequest.
 */
#include "tests/driver/calculation_request.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calculator/engine/calculation.h"
#include "calculator/engine/decimal_text.h"
#include "calculator/engine/number_text.h"
#include "calculator/engine/operand_display.h"

namespace {

// The six part names in the order of the two operands; both the check for unknown keys and the
// check for missing ones go through this list.
const char* const kParts[] = {"whole1", "num1", "den1", "whole2", "num2", "den2"};

// Maps the four non-finite spellings to doubles; "-nan" is a NaN with its sign bit set, so a
// signed NaN can be asked for. Any other text is a BadRequest.
double NonFiniteValue(const std::string& text) {
    if (text == "inf")
        return HUGE_VAL;
    if (text == "-inf")
        return -HUGE_VAL;
    if (text == "nan")
        return std::nan("");
    if (text == "-nan")
        return -std::nan("");
    throw BadRequest("a value is a number or one of \"inf\", \"-inf\", \"nan\", \"-nan\"");
}

// One field: its text and the value the dialog holds for it.
void ReadPart(const nlohmann::json& part, const char* name, std::string& text, double& value) {
    // A bare string gets its value from ReadNumber on that same text, so text and value always
    // agree.
    if (part.is_string()) {
        text = part.get<std::string>();
        value = ReadNumber(text);
        return;
    }
    // Otherwise the part must be exactly [text, value] with a string first; the text is kept as
    // written and the value is taken apart from it, so the two may disagree, as for a moved
    // result.
    if (!part.is_array() || part.size() != 2 || !part[0].is_string())
        throw BadRequest(std::string(name) + " wants a text or a pair [text, value]");
    text = part[0].get<std::string>();
    // The value is a JSON number or one of the non-finite spellings; anything else, such as null
    // or a bool, is refused.
    if (part[1].is_number())
        value = part[1].get<double>();
    else if (part[1].is_string())
        value = NonFiniteValue(part[1].get<std::string>());
    else
        throw BadRequest(std::string(name) + " wants a number or a non-finite text as its value");
}

// Sets at most one flag; only "" leaves them all clear.
OperatorFlags ReadOperator(const nlohmann::json& op) {
    OperatorFlags flags;
    // A non-string op becomes "?", which matches no operator and is not empty, so it is refused
    // like any unknown text.
    const std::string text = op.is_string() ? op.get<std::string>() : "?";
    if (text == "+")
        flags.plus = 1;
    else if (text == "-")
        flags.minus = 1;
    else if (text == "*")
        flags.multiply = 1;
    else if (text == "/")
        flags.divide = 1;
    else if (!text.empty())
        throw BadRequest("op is one of \"+\", \"-\", \"*\", \"/\" or \"\"");
    return flags;
}

}  // namespace

Answer AnswerCalculation(const nlohmann::json& request) {
    // Every key is checked against the known names first, so a misspelt part is reported as
    // unknown rather than as a missing one.
    for (const auto& [key, value] : request.items()) {
        const bool known =
            key == "mode" || key == "op" || std::find(std::begin(kParts), std::end(kParts), key) != std::end(kParts);
        if (!known)
            throw BadRequest("unknown part of a calculation: " + key);
    }
    // Each part is then required in kParts order, so the first missing one is the one named.
    for (const char* name : kParts)
        if (!request.contains(name))
            throw BadRequest(std::string("a calculation needs ") + name);
    // The mode must be a JSON integer; 1.0 parses as a float and is refused even though it equals
    // 1.
    if (!request.contains("mode") || !request["mode"].is_number_integer() ||
        (request["mode"] != 0 && request["mode"] != 1))
        throw BadRequest("mode is 0 or 1");

    FractionOperand fraction1, fraction2;
    // Parts are read in operand order, so when several are malformed the error names the earliest.
    ReadPart(request["whole1"], "whole1", fraction1.strWhole, fraction1.whole);
    ReadPart(request["num1"], "num1", fraction1.strNum, fraction1.num);
    ReadPart(request["den1"], "den1", fraction1.strDen, fraction1.den);
    ReadPart(request["whole2"], "whole2", fraction2.strWhole, fraction2.whole);
    ReadPart(request["num2"], "num2", fraction2.strNum, fraction2.num);
    ReadPart(request["den2"], "den2", fraction2.strDen, fraction2.den);

    // The operator is read only after all six parts, so a bad op is reported only when every part
    // is well formed.
    CCalculation calculation(fraction1, fraction2, request["mode"].get<int>(), ReadOperator(request["op"]));
    calculation.Run();
    // A non-empty refusal means no result was worked out, so the answer carries the message alone.
    if (!calculation.Refusal().empty())
        return {{"refused", calculation.Refusal()}};

    // The fields as the refresh after the calculation shows them.
    const double wholeR = calculation.m_wholeR, numR = calculation.m_numR, denR = calculation.m_denR;
    // The whole result's text is worked out from the result and from both operands' whole texts,
    // not from the result value alone.
    const std::string wholeText = ResultWholeText(wholeR, OperandWholeText(fraction1.whole, fraction1.strWhole),
                                                  OperandWholeText(fraction2.whole, fraction2.strWhole));

    // Keys come out in this order because Answer keeps insertion order; JsonNumber writes whole
    // results as integers and non-finite ones as strings.
    return {{"whole_r", JsonNumber(wholeR)},
            {"num_r", JsonNumber(numR)},
            {"den_r", JsonNumber(denR)},
            {"whole_r_text", wholeText},
            {"num_r_text", ResultNumeratorText(wholeR, numR, denR)},
            {"den_r_text", DenominatorText(denR)},
            {"decimal", DecimalText(wholeR, numR, denR)},
            {"cheat", calculation.Cheat()}};
}
