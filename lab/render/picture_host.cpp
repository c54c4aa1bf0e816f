/*
 * Hands the host's two picture rebuilds to the free functions, passing along the bench pictures
 * and the flavour it holds.
 */
#include "lab/render/picture_host.h"

#include "lab/engine/particle_setup.h"

namespace lab {

void PictureHost::set_rq_bitmap(Lab& lab) { lab::set_rq_bitmap(lab, pictures_); }

void PictureHost::set_rq_buble_and_deposit(Lab& lab) { lab::set_rq_buble_and_deposit(lab, flavour_); }

}  // namespace lab
