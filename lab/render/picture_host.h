#pragma once
// The lab host's picture duties: after every document read the lab asks
// its host to rebuild the pictures of the bench and then the bubble and
// precipitate particles. A window's own host derives from this one and adds
// the rest (stopping a run, preparing the bench, the undo buttons).

#include "lab/engine/engine_flavour.h"
#include "lab/model/lab_host.h"
#include "lab/render/picture_tables.h"

namespace lab {

class PictureHost : public LabHost {
 public:
  PictureHost(BenchPictures& pictures, EngineFlavour flavour) : pictures_(pictures), flavour_(flavour) {}

  void set_rq_bitmap(Lab& lab) override;
  void set_rq_buble_and_deposit(Lab& lab) override;

 private:
  BenchPictures& pictures_;
  EngineFlavour flavour_;
};

}  // namespace lab
