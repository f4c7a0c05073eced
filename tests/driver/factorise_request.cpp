#include "factorise_request.h"

#include <cstdlib>

#include "cheat_text.h"
#include "factor_list.h"

Answer AnswerFactorise(const nlohmann::json& argument)
{
    CFactorList list(std::atof(TextArgument(argument, "factorise").c_str()));
    Answer factors = Answer::array();
    Answer entries = Answer::array();
    for (double x = list.First(); !list.IsDone(); x = list.Next()) {
        factors.push_back(JsonNumber(x));
        entries.push_back(FormatNumber("%13.0f", x));
    }
    return {{"factors", factors}, {"entries", entries}};
}
