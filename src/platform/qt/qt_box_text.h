// The text of a message box that holds a run without a blank (a long name in a path) wider than
// the box can be: shown by a view in place of the box's label, which breaks such a run where it
// must and copies the text as it was. Texts the label shows whole keep the label.
#pragma once

class QMessageBox;

namespace platform::qt {

// Puts the view in place of the box's label when its text, wrapped between words only, does not
// fit within `room` pixels across. Before the box takes its size: before it shows, or while its
// show event is delivered.
void break_runs_wider_than(QMessageBox& box, int room);

}  // namespace platform::qt
