#pragma once
// Which program the engine runs in. The editor plays every sound and draws
// liquids by its own colour rules; the player uses the older colour rules
// (no iodine rule, a gentler fade of faint solutions) and is silent; the
// plug-in control uses the player's colours with the editor's sounds. A
// program picks its flavour once at start and hands it to the engine.

namespace lab {

enum class ColourRules {
  editor,  // iodine rule; faint solutes fade below 0.01 mol/L
  player,  // no iodine rule; the vessel drawing fades faint solutes below 0.05 mol/L
};

struct EngineFlavour {
  ColourRules colours = ColourRules::editor;
  bool sounds = true;  // the bubble, hiss and pop sounds

  static constexpr EngineFlavour editor() { return {ColourRules::editor, true}; }
  static constexpr EngineFlavour player() { return {ColourRules::player, false}; }
  static constexpr EngineFlavour plugin() { return {ColourRules::player, true}; }
};

}  // namespace lab
