#include "lab/engine/particle_setup.h"

#include <memory>

#include "lab/engine/deposit_particles.h"
#include "lab/engine/substances.h"
#include "platform/folders.h"

namespace lab {

ParticleSeams particle_seams(const Lab& lab, const EngineFlavour& flavour) {
  ParticleSeams seams;
  seams.random = lab.services.random;
  seams.clock = lab.services.clock;
  seams.sound = flavour.sounds ? lab.services.sound : nullptr;
  seams.bubble_sound = platform::data_path(lab.app_path, "\\sound\\bubble.wav");
  return seams;
}

void create_rq_particles(Lab& lab, int i, int bubble_colour, const EngineFlavour& flavour) {
  if (i < 0 || i >= lab.rq_count() || i >= kMaxObjects) return;
  auto u = static_cast<std::size_t>(i);
  const RONGQI& rq = lab.allrq[u];
  if (!owns_particles(rq.kind, rq.size)) {
    lab.allbuble[u].reset();
    lab.alldeposit[u].reset();
    return;
  }
  ParticleArea area{0, 0, lab.rq_width(i), lab.rq_height(i)};
  lab.allbuble[u] = std::make_shared<TBuble>(area, 0xFFFFFF, bubble_colour, 0, particle_seams(lab, flavour));
  lab.alldeposit[u] = std::make_shared<TDeposit>(area, lab.services.random);
}

void set_rq_buble_and_deposit(Lab& lab, const EngineFlavour& flavour) {
  for (int i = 0; i < lab.rq_count() && i < kMaxObjects; ++i) create_rq_particles(lab, i, kNewParticleColour, flavour);
}

void play_lab_sound(const Lab& lab, const EngineFlavour& flavour, std::string_view relative_path) {
  if (!flavour.sounds || !lab.services.sound) return;
  lab.services.sound->play_async(platform::data_path(lab.app_path, relative_path));
}

}  // namespace lab
