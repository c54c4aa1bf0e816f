/*
 * Carries a precision that the caller owns through an integer bar: form_show reads it in, set_bar
 * keeps each move within 10..40, and ok writes the bar back.
 */
#include "molecule/scene/precision_dialog_model.h"

#include <algorithm>
#include <cmath>

namespace molecule {

void PrecisionDialogModel::form_show() {
  // NaN or infinity shows as 10, and 25.7 shows as 25.
  const float p = std::isfinite(precision_) ? std::clamp(precision_, static_cast<float>(kMinimum),
                                                         static_cast<float>(kMaximum))
                                            : static_cast<float>(kMinimum);
  position_ = static_cast<int>(p);
}

void PrecisionDialogModel::set_bar(int position) { position_ = std::clamp(position, kMinimum, kMaximum); }

void PrecisionDialogModel::ok() { precision_ = static_cast<float>(position_); }

}  // namespace molecule
