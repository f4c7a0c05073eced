#include "platform/long_line_layout.h"

#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <vector>

#include "platform/tests/qt_application.h"

namespace {

// Where each line of a block starts, as it is laid out.
std::vector<int> LineStarts(const QTextLayout& layout) {
    std::vector<int> starts;
    for (int i = 0; i < layout.lineCount(); ++i)
        starts.push_back(layout.lineAt(i).textStart());
    return starts;
}

// Where each line starts when Qt's own word wrap lays the text out at that width.
std::vector<int> QtsOwnLineStarts(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    return LineStarts(layout);
}

class LongLineLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }

    void SetUp() override {
        UseLongLineLayout(&edit);
        edit.setFont(QFont("DejaVu Sans Mono", 9));
        edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit.resize(400, 300);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    }

    // The first block laid out as the editor shows it, beside Qt's own wrapping of its text.
    void ExpectQtsOwnWrapping() {
        const QTextBlock block = edit.document()->firstBlock();
        edit.document()->documentLayout()->blockBoundingRect(block);
        const qreal width = edit.viewport()->width() - 2 * edit.document()->documentMargin();
        EXPECT_EQ(LineStarts(*block.layout()), QtsOwnLineStarts(block.text(), edit.document()->defaultFont(), width));
        EXPECT_EQ(block.lineCount(), block.layout()->lineCount()) << "the scroll bar counts every line";
    }

    QPlainTextEdit edit;
};

// Words and spaces, hyphens, ideographs (each a break), runs shorter and longer than a line, a run longer
// than the far-break look-ahead, white space at a line's start.
QString MixedLine() {
    QString text;
    for (int i = 0; i < 12; ++i) {
        text += "Some words, then-a-hyphenated-word and ";
        text += QString(30 + 97 * i, QChar('x'));
        text += "   spaces ";
        text += QString::fromUtf8("\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b");
        text += QString(600, QChar('y')) + " ";
    }
    return text;
}

TEST_F(LongLineLayoutTest, ALongLineWrapsAsQtWrapsItAtEveryWidth) {
    const QString text = MixedLine();
    ASSERT_GT(text.size(), 8000);
    edit.setPlainText(text);
    for (int width : {400, 173, 3000, 640, 97}) {
        SCOPED_TRACE(width);
        edit.resize(width, 300);
        ExpectQtsOwnWrapping();
    }
    EXPECT_EQ(edit.toPlainText(), text) << "no line break is added to the text";
    EXPECT_EQ(edit.document()->blockCount(), 1);
}

TEST_F(LongLineLayoutTest, AnEditedLongLineWrapsAgain) {
    edit.setPlainText(QString(20000, QChar('x')));
    ExpectQtsOwnWrapping();
    QTextCursor cursor(edit.document());
    cursor.setPosition(5000);
    cursor.insertText(" a word ");
    ExpectQtsOwnWrapping();
    cursor.setPosition(100);
    cursor.deleteChar();
    ExpectQtsOwnWrapping();
    EXPECT_EQ(edit.toPlainText().size(), 20007);
}

}  // namespace
