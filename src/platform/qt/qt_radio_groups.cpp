// The radio buttons of a window are one group, as the toolkit interface has it: checking one
// unchecks the others, the arrow keys move through the group and choose the button they reach,
// and Tab enters the group at its checked button only. The program may still uncheck them all.
#include <algorithm>

#include "platform/qt/qt_state.h"

namespace platform {

namespace {

QAbstractButton& button_of(QWidget* widget) { return *static_cast<QAbstractButton*>(widget); }

}  // namespace

// In the window's order, which is the template's.
std::vector<QtToolkit::Ctl*> QtToolkit::radio_buttons(Win& window)
{
    std::vector<Ctl*> group;
    for (Ctl& c : window.controls)
        if (c.desc.kind == ControlKind::RadioButton && c.widget) group.push_back(&c);
    return group;
}

// Checking a radio button unchecks the others of its window; unchecking one leaves the others.
void QtToolkit::set_radio(Win& window, Ctl& radio, bool checked)
{
    if (checked)
        for (Ctl* other : radio_buttons(window)) button_of(other->widget).setChecked(false);
    button_of(radio.widget).setChecked(checked);
    fix_radio_tab_stops(window);
}

// Tab stops at one button of the group: the checked one, or the first while none is checked (or
// the checked one is disabled). The others take the focus from the arrow keys and the mouse.
void QtToolkit::fix_radio_tab_stops(Win& window)
{
    const std::vector<Ctl*> group = radio_buttons(window);
    auto can_enter = [](const Ctl* c) { return c->enabled; };
    auto checked = std::find_if(group.begin(), group.end(),
                                [&](const Ctl* c) { return can_enter(c) && button_of(c->widget).isChecked(); });
    if (checked == group.end()) checked = std::find_if(group.begin(), group.end(), can_enter);
    for (Ctl* c : group)
        c->widget->setFocusPolicy(checked != group.end() && c == *checked ? Qt::StrongFocus : Qt::ClickFocus);
}

// The user chose the button, by a click or an arrow key: it is checked, and its window's handler
// is told as of a click.
void QtToolkit::radio_chosen(WindowId window, ControlId id)
{
    set_checked(window, id, true);
    s_->life.deliver_with_default(window, Event{EventKind::Control, window, id, Notification::Clicked, {}});
}

// An arrow key moves the focus to the next button of the group that takes it (the previous one for
// Up and Left), round from the last to the first, and chooses it.
void QtToolkit::radio_arrow(WindowId window, ControlId from, int step)
{
    const std::vector<Ctl*> group = radio_buttons(alive_window(window));
    const auto at = std::find_if(group.begin(), group.end(), [&](const Ctl* c) { return c->desc.id == from; });
    if (at == group.end()) return;
    const int n = static_cast<int>(group.size());
    const int start = static_cast<int>(at - group.begin());
    for (int k = 1; k <= n; ++k) {
        Ctl& next = *group[static_cast<std::size_t>(((start + step * k) % n + n) % n)];
        if (!next.widget->isEnabled() || next.widget->isHidden()) continue;
        next.widget->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        radio_chosen(window, next.desc.id);
        return;
    }
}

}  // namespace platform
