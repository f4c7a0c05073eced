#pragma once

#include <QGroupBox>
#include <QWidget>

// The frames a dialog template draws, painted by the layer itself so that they stand exactly where
// their rectangles are and show at every display scale.

// A black frame (SS_BLACKFRAME): a black edge one pixel wide around its rectangle, so a frame one
// pixel high is a black line.
class BlackFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A group box (BS_GROUPBOX): an etched frame whose top edge runs along the top of its rectangle, with
// the caption standing on that line near its left end. The widget reaches `captionRise` pixels above
// the rectangle to hold the caption's upper half.
class GroupFrame : public QGroupBox {
public:
    GroupFrame(const QString& caption, int captionRise, QWidget* parent);
    void SetFrameGeometry(const QRect& frame) { setGeometry(frame.adjusted(0, -m_captionRise, 0, 0)); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_captionRise;
};
