// Reads one JSON request per line on standard input and writes one JSON answer per line, so that
// other implementations of the same rules can be checked against this engine. A request is an object
// with one key, the kind of request, whose value is its argument, or an object whose parts are named
// by its own keys (a calculation, known by its "op"). Anything else is answered with
// {"error": "..."}, and the driver goes on with the next line.
#include <iostream>
#include <string>
#include <string_view>

#include "tests/driver/calculation_request.h"
#include "tests/driver/driver_json.h"
#include "tests/driver/factorise_request.h"

namespace {

struct RequestKind {
    std::string_view name;
    Answer (*answer)(const nlohmann::json& argument);
    bool wholeRequest = false;  // answered from the whole object, of which name is one key
};

// One line here for each kind of request, answered in a file of its own.
constexpr RequestKind kRequestKinds[] = {
    {"factorise", AnswerFactorise},
    {"op", AnswerCalculation, true},
};

Answer AnswerLine(const std::string& line) {
    const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
    if (request.is_discarded())
        throw BadRequest("not JSON");
    if (request.is_object())
        for (const RequestKind& kind : kRequestKinds)
            if (kind.wholeRequest && request.contains(kind.name))
                return kind.answer(request);
    if (!request.is_object() || request.size() != 1)
        throw BadRequest("not an object with one key");
    const auto only = request.begin();
    for (const RequestKind& kind : kRequestKinds)
        if (!kind.wholeRequest && kind.name == only.key())
            return kind.answer(only.value());
    throw BadRequest("unknown request: " + only.key());
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        Answer answer;
        try {
            answer = AnswerLine(line);
        } catch (const BadRequest& error) {
            answer = {{"error", error.what()}};
        } catch (const std::exception& error) {
            answer = {{"error", std::string("failed: ") + error.what()}};
        }
        std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    }
    return 0;
}
