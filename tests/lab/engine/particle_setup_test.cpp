/*
 * Tests which vessel kinds get bubble and deposit particle objects and how those objects are sized
 * and coloured. set_rq_buble_and_deposit fills lab().allbuble and lab().alldeposit for every
 * vessel and clears the entries of kinds that own none. create_rq_particles then builds them for
 * one vessel with a given colour and engine flavour. The second test checks that only the editor
 * flavour plays the bubble sound.
 */
#include "lab/engine/particle_setup.h"

#include "engine_fixture.h"
#include "lab/engine/bubble_particles.h"
#include "lab/engine/deposit_particles.h"

namespace lab::testing {
namespace {

class ParticleSetupTest : public EngineTest {};

TEST_F(ParticleSetupTest, OnlyTheKindsThatOwnParticlesGetThem) {
  struct Case {
    int kind;
    int size;
    bool owns;
  } cases[] = {{kTestTube, 0, true},    {kEvaporatingDish, 0, true}, {kKippBody, 0, true}, {kPhPaper, 1, true},
               {kPhPaper, 2, false},    {kNarrowBottle, 0, false},   {kKippFunnel, 0, false},
               {kAlcoholLamp, 0, false}};
  // Vessels are created in case order, so vessel i is checked against cases[i].
  for (auto c : cases) {
    int i = vessel(c.kind, 100, 40, 50);
    rq(i).size = c.size;
  }
  // Index 5 is the narrow bottle, a kind that owns no particles, so this preset bubble object must
  // be cleared by the setup.
  lab().allbuble[static_cast<std::size_t>(5)] = std::make_shared<TBuble>(ParticleArea{}, 0, 0, 0, ParticleSeams{});
  set_rq_buble_and_deposit(lab(), EngineFlavour::editor());
  for (int i = 0; i < lab().rq_count(); ++i) {
    auto u = static_cast<std::size_t>(i);
    EXPECT_EQ(lab().allbuble[u] != nullptr, cases[i].owns) << cases[i].kind;
    EXPECT_EQ(lab().alldeposit[u] != nullptr, cases[i].owns) << cases[i].kind;
    if (!lab().allbuble[u]) continue;
    // The bubble area and deposit width come from the vessel's 40 by 50 size.
    EXPECT_EQ(lab().allbuble[u]->area().right, 40);
    EXPECT_EQ(lab().allbuble[u]->area().bottom, 50);
    EXPECT_EQ(lab().allbuble[u]->colour(), 0);
    EXPECT_EQ(lab().alldeposit[u]->settled_layer().width(), 40);
  }
  // A pasted colour gives the grey 0x646464, where the setup leaves 0.
  create_rq_particles(lab(), 0, kPastedParticleColour, EngineFlavour::editor());
  EXPECT_EQ(lab().allbuble[0]->colour(), 0x646464);
}

TEST_F(ParticleSetupTest, APlayerFlavourGivesSilentBubbles) {
  lab().app_path = "/data";
  services.clock.set(5000);
  int i = vessel(kBeaker, 100, 40, 50);
  for (EngineFlavour f : {EngineFlavour::player(), EngineFlavour::editor()}) {
    create_rq_particles(lab(), i, kNewParticleColour, f);
    TBuble& b = *lab().allbuble[static_cast<std::size_t>(i)];
    for (int call = 0; call < 3; ++call) b.emit(10, 40, 5, 3, 1, 3, 0, 0, 0);
    b.step();
  }
  // Three emits and a step in each flavour yield a single sound call, the one from the editor
  // flavour.
  EXPECT_EQ(services.sound.calls, (std::vector<std::string>{"play bubble.wav"}));
}

}  // namespace
}  // namespace lab::testing
