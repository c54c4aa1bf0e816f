#pragma once
// Creating the bubble and precipitate particles of the objects that own
// them (owns_particles: reaction vessels, the Kipp generator body, the pH
// test card).

#include "lab/engine/bubble_particles.h"
#include "lab/engine/engine_flavour.h"
#include "lab/model/lab.h"

namespace lab {

// Bubble particle colour of a placed or rebuilt object, and of a pasted one.
constexpr int kNewParticleColour = 0;
constexpr int kPastedParticleColour = 0x646464;

// The lab's seams for particles; a silent flavour gets no sound.
ParticleSeams particle_seams(const Lab& lab, const EngineFlavour& flavour);

// Gives object i a new TBuble and TDeposit over its composed picture
// (slot 220+i) when its kind owns particles, and none otherwise.
void create_rq_particles(Lab& lab, int i, int bubble_colour, const EngineFlavour& flavour);
// The same for every object (after a document was read).
void set_rq_buble_and_deposit(Lab& lab, const EngineFlavour& flavour);

// The plays of the lab's wave files under the data folder
// ("\sound\cici.wav", ...); nothing in a silent flavour or without a sound seam.
void play_lab_sound(const Lab& lab, const EngineFlavour& flavour, std::string_view relative_path);

}  // namespace lab
