#pragma once
// Image1 of the editor: the shared bench widget, its mouse forwarded to
// the editor core's bench state machine.

#include "lab/ui/bench_widget.h"

namespace editor {

class BenchView final : public lab::ui::BenchWidget {
 public:
  using BenchWidget::BenchWidget;
};

}  // namespace editor
