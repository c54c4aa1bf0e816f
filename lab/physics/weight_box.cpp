/*
 * Finds a balance's weight box by checking the object just before it in allrq.
 */
#include "lab/physics/weight_box.h"

#include "lab/model/lab.h"

namespace lab {

int weight_box_of_balance(const Lab& lab, int balance) {
  // Starting at 1 keeps balance - 1 a valid index.
  if (balance < 1 || balance >= lab.rq_count()) return -1;
  if (lab.allrq[balance].kind != kBalance) return -1;
  return lab.allrq[balance - 1].kind == kWeightBox ? balance - 1 : -1;
}

}  // namespace lab
