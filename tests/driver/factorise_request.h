#pragma once

#include "tests/driver/driver_json.h"

// {"factorise": "12"}: the text read as the factoriser reads it; answered with every value the factor
// list hands out from First until IsDone, and each as the factoriser's list shows it; or, for a value
// the factoriser refuses, with {"refused": message} alone.
Answer AnswerFactorise(const nlohmann::json& argument);
