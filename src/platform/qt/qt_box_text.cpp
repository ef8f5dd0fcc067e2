// A message box's text whose runs without a blank are too wide for any box: a read-only text view
// that looks and selects as the box's label does, wraps between words where it can and inside a
// run where it must, and leaves the text itself alone, so that a copy of it is the text as given;
// as tall as its text at any device pixel ratio, in a box that keeps the size it is laid out at.
#include "platform/qt/qt_box_text.h"

#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include <memory>

#include "platform/qt/qt_text_fit.h"

namespace platform::qt {

namespace {

// A break is the layout's, not a character of the text: a line is broken between words where it
// can be, and a run without a blank at a slash in it (Qt's line breaking allows a break after
// one), anywhere in it where no slash falls on the line. The view is as tall as its text at the
// width the box's grid gives it, which the box takes its height from; it asks for no more width
// than `room`, so the box stays as wide as it was made.
class RunBreakingText : public QTextEdit {
public:
    RunBreakingText(const QLabel& label, int room) : room_(room)
    {
        setObjectName(QStringLiteral("box_text"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        viewport()->setAutoFillBackground(false);
        setFont(label.font());
        setPalette(with_label_colours(label.palette()));
        setReadOnly(true);
        setTextInteractionFlags(label.textInteractionFlags());
        setFocusPolicy(label.focusPolicy());
        document()->setDocumentMargin(0);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setPlainText(label.text());
    }

    bool hasHeightForWidth() const override { return true; }

    // The text's height in device pixels, rounded up, then in whole pixels of the layout, rounded
    // up: at a fractional device pixel ratio whole pixels of the layout may cover a device pixel
    // less than the text. Glyphs are drawn on whole device pixels, their baseline moved by up to
    // half of one, down as well as up: the bottom of the last line (its underscores, the tails
    // of g and p) may lie that far below the text's height.
    int heightForWidth(int width) const override
    {
        constexpr qreal kBaselineMovedDown = 0.5;
        const std::unique_ptr<QTextDocument> laid_out(document()->clone());
        laid_out->setTextWidth(width);
        const qreal ratio = devicePixelRatioF();
        const qreal device_pixels = std::ceil(laid_out->size().height() * ratio + kBaselineMovedDown);
        return static_cast<int>(std::ceil(device_pixels / ratio));
    }

    QSize sizeHint() const override { return {room_, heightForWidth(room_)}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(room_)}; }

private:
    // The text in the label's colour on the box's own background.
    static QPalette with_label_colours(QPalette palette)
    {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Text, palette.color(group, QPalette::WindowText));
        return palette;
    }

    int room_;
};

}  // namespace

void break_runs_wider_than(QMessageBox& box, int room)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
    if (!label || !box.layout() || fits_wrapped_between_words(label->font(), label->text(), room)) return;
    auto* view = new RunBreakingText(*label, room);
    QLayoutItem* replaced = box.layout()->replaceWidget(label, view);
    if (!replaced) {
        delete view;
        return;
    }
    delete replaced;
    label->hide();
    view->show();  // the box may be showing already: a widget added then stays hidden until shown
}

}  // namespace platform::qt
