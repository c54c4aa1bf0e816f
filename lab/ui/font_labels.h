#pragma once
// The hidden labels of a lab window whose fonts name the bench's default
// fonts (annotations, control marks, curve objects, temperature labels).
// The drawing code reads its default fonts from them by name.

class QWidget;

namespace lab::ui {

// Adds Label1, Label2, Label3 and Label6, hidden, in navy, to `window`.
void add_bench_font_labels(QWidget* window);

}  // namespace lab::ui
