#pragma once

#include <stdexcept>

#include <nlohmann/json.hpp>

// Answers keep their keys in the order they are written.
using Answer = nlohmann::ordered_json;

// A request the driver cannot answer; its message becomes the answer's "error".
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A double as JSON: whole values up to 2^53 as integers, other finite values as numbers, and the
// non-finite ones as the strings printf writes for them ("inf", "-inf", "nan", "-nan").
Answer JsonNumber(double value);

// The request's argument as text, or BadRequest naming the request.
const std::string& TextArgument(const nlohmann::json& argument, const char* request);
