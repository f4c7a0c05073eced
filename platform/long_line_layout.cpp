#include "platform/long_line_layout.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Shorter lines are left to Qt: however it looks for a word's end there, it costs little.
constexpr int kLongLine = 4096;
// A line whose next break lies further than this is first wrapped anywhere, and wrapped at words only when
// that shows the line holds a break after all.
constexpr int kFarBreak = 256;

class LongLineLayout : public QPlainTextDocumentLayout {
public:
    LongLineLayout(QTextDocument* document, QPlainTextEdit* edit) : QPlainTextDocumentLayout(document), edit_(edit) {}

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        if (isLong(block) && block.layout()->lineCount() == 0)
            const_cast<LongLineLayout*>(this)->layOut(block);
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override {
        // Qt lays a line it changed out again at once, its own way; a long one is laid out when it is next
        // looked at instead.
        QTextDocument* document = this->document();
        QTextBlock changed = document->findBlock(from);
        if (changed == document->findBlock(std::max(0, from + charsAdded - 1)) &&
            document->blockCount() == blockCount_ && isLong(changed)) {
            changed.clearLayout();
            requestUpdate();
            return;
        }
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        blockCount_ = document->blockCount();
    }

private:
    bool isLong(const QTextBlock& block) const {
        return block.isValid() && block.length() > kLongLine &&
               document()->defaultTextOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    }

    // Where a line may break: the line-break opportunities and every white space, which Qt also breaks at.
    // Kept for the last line asked about: a resize lays the same line out again.
    const std::vector<int>& breaksOf(const QString& text) {
        if (text == breaksText_)
            return breaks_;
        breaksText_ = text;
        breaks_.clear();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        qsizetype boundary = finder.toNextBoundary();
        for (qsizetype position = 0; position < text.size(); ++position) {
            while (boundary >= 0 && boundary < position)
                boundary = finder.toNextBoundary();
            if (boundary == position || text.at(position).isSpace())
                breaks_.push_back(int(position));
        }
        breaks_.push_back(int(text.size()));
        return breaks_;
    }

    // What Qt's layout of a block does, each line wrapped at words only where a break is near enough to
    // matter: a line that holds no break is what Qt's word wrap falls back to anyway.
    void layOut(QTextBlock block) {
        QTextDocument* document = this->document();
        const std::vector<int>& breaks = breaksOf(block.text());
        const qreal margin = document->documentMargin();
        const int viewWidth = edit_->viewport()->width();
        const qreal width = (viewWidth > 0 ? viewWidth : INT_MAX) - 2 * margin;
        const QTextOption atWords = document->defaultTextOption();
        QTextOption anywhere = atWords;
        anywhere.setWrapMode(QTextOption::WrapAnywhere);

        QTextLayout* layout = block.layout();
        layout->setCacheEnabled(true);  // else every paint shapes the whole line again
        layout->beginLayout();
        qreal height = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            const int from = line.textStart();
            const int nextBreak = *std::upper_bound(breaks.begin(), breaks.end(), from - 1);
            const bool far = nextBreak - from > kFarBreak;
            layout->setTextOption(far ? anywhere : atWords);
            line.setLineWidth(width);
            if (far && nextBreak <= from + line.textLength()) {
                layout->setTextOption(atWords);
                line.setLineWidth(width);
            }
            line.setPosition(QPointF(margin, height));
            height += line.height();
            if (line.leading() < 0)
                height += std::ceil(line.leading());
        }
        layout->endLayout();
        layout->setTextOption(atWords);

        const int lineCountBefore = document->lineCount();
        block.setLineCount(block.isVisible() ? layout->lineCount() : 0);
        if (document->lineCount() != lineCountBefore)
            emit documentSizeChanged(documentSize());
    }

    QPlainTextEdit* edit_;
    int blockCount_ = 1;
    QString breaksText_;
    std::vector<int> breaks_;
};

}  // namespace

void UseLongLineLayout(QPlainTextEdit* edit) {
    auto* document = new QTextDocument(edit);
    document->setDocumentLayout(new LongLineLayout(document, edit));
    edit->setDocument(document);
}
