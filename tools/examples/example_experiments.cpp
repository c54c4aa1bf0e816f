#include "example_experiments.h"

#include "example_builder.h"

namespace examples {
namespace {

constexpr int kTitleColour = 0x800000;
constexpr int kHintColour = 0x404040;

}  // namespace

void build_hydrogen(lab::Lab& lab) {
  BenchBuilder b(lab);
  b.note(12, 8, {"锌与稀硫酸反应制取氢气"}, kTitleColour, -18);
  b.note(12, 34, {"左：排水法收集氢气", "右：氢气从导管口放出，运行时在台面上移动鼠标，火柴点燃氢气"}, kHintColour);

  // Generator: zinc granules, more than the acid dissolves, in 1 mol/L
  // sulfuric acid, stoppered.
  const int flask = b.place(lab::kConicalFlask, 250, 100, 340);
  b.rq(flask).opt[0] = 1;
  b.add_mol(flask, "Zn(固体)", 3.0);
  b.add_solution(flask, "H2SO4(溶解)", 1.0, 120);
  b.add_equation(flask, {"Zn(固体)", "H2SO4(溶解)"});

  // Trough of water with a gas jar full of water standing upside down in it.
  b.place(lab::kWaterTrough, 1000, 390, 360);
  const int jar = b.place(lab::kGasJar, 100, 390, 330);
  b.rq(jar).state = lab::kInverted;
  b.add_water(jar, 100);

  // Delivery tube: up out of the flask, across, down into the trough and
  // up into the jar's mouth.
  b.tube(100, 315, 330, 250, 1);
  b.tube(330, 250, 390, 385, 1);
  b.tube(390, 385, 390, 315, 4);

  // A test tube of zinc and acid whose tube rises and turns right into the
  // open air. The match lies just above the open end with its head over
  // it, so the hydrogen flame shows below the stick, clear of the match's
  // own flame.
  const int tube = b.place(lab::kTestTube, 0, 540, 330);
  b.rq(tube).opt[0] = 1;
  b.add_mol(tube, "Zn(固体)", 0.6);
  b.add_solution(tube, "H2SO4(溶解)", 2.0, 30);
  b.add_equation(tube, {"Zn(固体)", "H2SO4(溶解)"});
  b.tube(540, 290, 540, 220, 4);
  b.tube(540, 220, 585, 220, 3);
  b.place(lab::kMatch, 0, 597, 213);
}

void build_neutralisation(lab::Lab& lab) {
  BenchBuilder b(lab);
  b.note(330, 40, {"酸碱中和滴定"}, kTitleColour, -18);
  b.note(330, 70, {"锥形瓶中：100 ml 0.05 mol/L 盐酸，", "滴入了酚酞", "碱式滴定管中：0.2 mol/L 氢氧化钠溶液",
                   "运行后滴定管放液，", "溶液由无色变为红色"},
         kHintColour);

  // Hydrochloric acid with phenolphthalein; ionic reactions on, so that
  // the indicator follows the pH.
  const int flask = b.place(lab::kConicalFlask, 250, 200, 320);
  b.rq(flask).ext[0] = 1;
  b.add_solution(flask, "HCl(溶解)", 0.05, 100);
  b.add_mol(flask, "酚酞(指示剂)", 0.0001);
  b.add_equation(flask, {"HCl(溶解)", "NaOH(溶解)"});

  // Sodium hydroxide in a base burette above the flask, its pinch open.
  const int burette = b.place(lab::kBaseBurette, 50, 213, 150);
  b.rq(burette).opt[12] = 0;
  b.add_solution(burette, "NaOH(溶解)", 0.2, 50);

  // A stand without ring whose clamp holds the burette and on whose foot
  // the flask stands.
  const int stand = b.place(lab::kIronStand, 0, 193, 234);
  b.rq(stand).opt[13] = 0;
  b.rq(stand).opt[15] = 200;
}

void build_copper_sulfate(lab::Lab& lab) {
  BenchBuilder b(lab);
  b.note(12, 8, {"硫酸铜溶液的反应"}, kTitleColour, -18);
  b.note(12, 34, {"左：氢氧化钠溶液倒入硫酸铜溶液，生成蓝色沉淀", "右：铁放入硫酸铜溶液，析出红色的铜，蓝色褪去"},
         kHintColour);

  // Copper sulfate solution, and a tilted beaker of sodium hydroxide
  // solution whose lip lies over it.
  const int copper = b.place(lab::kBeaker, 200, 150, 360);
  b.add_solution(copper, "CuSO4(溶解)", 0.2, 60);
  b.add_equation(copper, {"CuSO4(溶解)", "NaOH(溶解)"});
  const int alkali = b.place(lab::kBeaker, 100, 173, 283);
  b.rq(alkali).state = lab::kTilted;
  b.add_solution(alkali, "NaOH(溶解)", 1.0, 30);

  // Iron in dilute copper sulfate solution.
  const int tube = b.place(lab::kTestTube, 0, 420, 340);
  b.add_solution(tube, "CuSO4(溶解)", 0.05, 40);
  b.add_mol(tube, "Fe(固体)", 0.6);
  b.add_equation(tube, {"Fe(固体)", "CuSO4(溶解)"});
}

const std::vector<Experiment>& experiments() {
  static const std::vector<Experiment> kExperiments{
      {"hydrogen.cvn", build_hydrogen},
      {"neutralisation.cvn", build_neutralisation},
      {"copper_sulfate.cvn", build_copper_sulfate},
  };
  return kExperiments;
}

}  // namespace examples
