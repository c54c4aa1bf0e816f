/*
 * Moves the particles by one run step: each object index advances its vessel particles and then
 * its device particles, and the streams' phases advance once after the loop.
 */
#include "lab/render/particle_steps.h"

#include "lab/render/device_drawing.h"
#include "lab/render/stream_drawing.h"
#include "lab/render/vessel_particles.h"

namespace lab {

void step_particles(Lab& lab, RenderResources& res, double seconds) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    step_vessel_particles(lab, i, res, seconds);
    step_device_particles(lab, i, res.flavour, seconds);
  }
  step_stream_phases(lab, res, seconds);
}

}  // namespace lab
