#include "platform/edit_limit.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace {

class TextLimit : public QValidator {
public:
    TextLimit(int limit, QLineEdit* edit) : QValidator(edit), m_limit(limit), m_length(CharacterCount(edit->text())) {}
    void SetLimit(int limit) { m_limit = limit; }
    void SetBypass(bool bypass) { m_bypass = bypass; }

    // Every change of the text passes here, so the length it leaves is the length the next change
    // starts from.
    State validate(QString& input, int& pos) const override {
        int length = CharacterCount(input);
        const int allowed = std::max(m_limit, m_length);
        if (!m_bypass && length > allowed) {
            // The characters just inserted end at the cursor: drop as many of them as do not fit.
            while (length > allowed && pos > 0) {
                const bool pair = pos > 1 && input.at(pos - 1).isLowSurrogate() && input.at(pos - 2).isHighSurrogate();
                const int width = pair ? 2 : 1;
                input.remove(pos - width, width);
                pos -= width;
                --length;
            }
            if (length > allowed)
                return Invalid;
        }
        m_length = length;
        return Acceptable;
    }

private:
    int m_limit;
    mutable int m_length;  // of the text as the last change left it
    bool m_bypass = false;
};

TextLimit* LimitOf(QLineEdit* edit) { return dynamic_cast<TextLimit*>(const_cast<QValidator*>(edit->validator())); }

}  // namespace

void SetEditLimit(QLineEdit* edit, int limit) {
    if (TextLimit* existing = LimitOf(edit))
        existing->SetLimit(limit);
    else
        edit->setValidator(new TextLimit(limit, edit));
}

void WithoutEditLimit(QLineEdit* edit, const std::function<void()>& change) {
    TextLimit* limit = LimitOf(edit);
    if (limit)
        limit->SetBypass(true);
    change();
    if (limit)
        limit->SetBypass(false);
}

int CharacterCount(const QString& text) { return int(text.toUcs4().size()); }
