#pragma once

#include <functional>

class QLineEdit;
class QString;

// The length limit of an edit control (EM_LIMITTEXT), counted in characters. It caps what the user
// types or pastes: a paste is cut to fit. A text already longer than the limit (the program may write
// one) is never cut by an edit: deleting from it works as ever, and only what would lengthen it is
// refused.
void SetEditLimit(QLineEdit* edit, int limit);

// Runs `change` with the limit lifted: for the program's own text, and for undo, which gives back
// what the field held.
void WithoutEditLimit(QLineEdit* edit, const std::function<void()>& change);

// The characters of a text, as the limit counts them: a character outside the basic plane is one.
int CharacterCount(const QString& text);
