/*
 * Answers a factorise request: reads the text as a number, answers with the factoriser's refusal
 * if it gives one, and otherwise lists every value the factor list hands out, both as a JSON
 * number and as the list's text.
 */
#include "tests/driver/factorise_request.h"

#include "calculator/engine/exact_range.h"
#include "calculator/engine/factor_list.h"
#include "calculator/engine/number_text.h"

Answer AnswerFactorise(const nlohmann::json& argument) {
    const double value = ReadNumber(TextArgument(argument, "factorise"));
    if (const char* refusal = FactorisingRefusal(value))
        return {{"refused", refusal}};
    CFactorList list(value);
    Answer factors = Answer::array();
    Answer entries = Answer::array();
    // The loop checks IsDone right after First, so a list that is done at once gives two empty
    // arrays.
    for (double x = list.First(); !list.IsDone(); x = list.Next()) {
        factors.push_back(JsonNumber(x));
        entries.push_back(FormatFixed(x, 13, 0));
    }
    return {{"factors", factors}, {"entries", entries}};
}
