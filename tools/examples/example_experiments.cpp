#include "example_experiments.h"

#include "example_builder.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/balance.h"

namespace examples {
namespace {

constexpr int kTitleColour = 0x800000;
constexpr int kHintColour = 0x404040;
constexpr double kWeighedGrams = 75;

// The title and the instructions at the bench's top-left corner.
void caption(BenchBuilder& b, const std::string& title, const std::vector<std::string>& hints) {
  b.note(12, 8, {title}, kTitleColour, -18);
  b.note(12, 34, hints, kHintColour);
}

}  // namespace

void build_hydrogen(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "锌与稀硫酸反应制取氢气",
          {"左：排水法收集氢气", "右：氢气从导管口放出，运行时在台面上移动鼠标，火柴点燃氢气"});

  // Generator: zinc granules, more than the acid dissolves, in 1 mol/L
  // sulfuric acid, stoppered.
  const int flask = b.place(lab::kConicalFlask, 250, 100, 340);
  b.rq(flask)[lab::VesselSlots::stopper] = 1;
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
  b.rq(tube)[lab::VesselSlots::stopper] = 1;
  b.add_mol(tube, "Zn(固体)", 0.6);
  b.add_solution(tube, "H2SO4(溶解)", 2.0, 30);
  b.add_equation(tube, {"Zn(固体)", "H2SO4(溶解)"});
  b.tube(540, 290, 540, 220, 4);
  b.tube(540, 220, 585, 220, 3);
  b.place(lab::kMatch, 0, 597, 213);
}

void build_neutralisation(lab::Lab& lab) {
  BenchBuilder b(lab);
  b.note(250, 20, {"酸碱中和滴定"}, kTitleColour, -18);
  b.note(250, 50,
         {"锥形瓶中：50 ml 0.04 mol/L 盐酸，滴有酚酞", "碱式滴定管中：0.4 mol/L 氢氧化钠溶液，活塞关闭",
          "运行后单击滴定管，按它右侧的“点滴”", "逐滴加入（每滴 0.25 ml），边滴边摇匀观察",
          "第 21 滴时溶液由无色变为浅红色：到达终点", "“打开”“关闭”可连续放液，临近终点要逐滴加"},
         kHintColour);

  // Hydrochloric acid with phenolphthalein; ionic reactions on, so that
  // the indicator follows the pH. 0.002 mol of acid: 20 drops of the base
  // neutralise it, the 21st turns the liquid pink. A 100 ml flask, half
  // full, so that the colour shows; its bottom stands where the larger
  // flask's did, on the stand's foot.
  const int flask = b.place(lab::kConicalFlask, 100, 200, 327);
  b.rq(flask)[lab::ReactionSlots::ionic] = 1;
  b.add_solution(flask, "HCl(溶解)", 0.04, 50);
  b.add_mol(flask, "酚酞(指示剂)", 0.0001);
  b.add_equation(flask, {"HCl(溶解)", "NaOH(溶解)"});

  // Sodium hydroxide in a base burette above the flask, its pinch closed
  // as the palette places it.
  const int burette = b.place(lab::kBaseBurette, 50, 213, 150);
  b.add_solution(burette, "NaOH(溶解)", 0.4, 25);

  // A stand without ring whose clamp holds the burette and on whose foot
  // the flask stands.
  const int stand = b.place(lab::kIronStand, 0, 193, 234);
  b.rq(stand)[lab::StandSlots::ring] = 0;
  b.rq(stand)[lab::StandSlots::clamp_height] = 200;
  // Shown at twice the size, so that the end point's colour is seen.
  b.zoom(2.0);
}

void build_copper_sulfate(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "硫酸铜溶液的反应",
          {"左：氢氧化钠溶液倒入硫酸铜溶液，生成蓝色沉淀，沉到杯底", "右：铁粉放入硫酸铜溶液，析出红色的铜，蓝色褪为浅绿色"});

  // 50 ml of 1 mol/L copper sulfate, and a tilted beaker of 2 mol/L sodium
  // hydroxide (a little more than enough) whose lip lies over it: 0.05 mol
  // (4.9 g) of the blue hydroxide clouds the liquid, sinks within seconds
  // and lies as a blue layer under a colourless sodium sulfate solution.
  const int copper = b.place(lab::kBeaker, 200, 150, 360);
  b.add_solution(copper, "CuSO4(溶解)", 1.0, 50);
  b.add_equation(copper, {"CuSO4(溶解)", "NaOH(溶解)"});
  const int alkali = b.place(lab::kBeaker, 100, 173, 283);
  b.rq(alkali).state = lab::kTilted;
  b.add_solution(alkali, "NaOH(溶解)", 2.0, 55);

  // Iron powder in copper sulfate (1.2 mol/L, short of saturation): the
  // iron is in excess, so all the copper comes out as a red layer and the
  // blue turns pale green. A test tube holds about 20 ml; it runs ten
  // times as fast as real time.
  const int tube = b.place(lab::kTestTube, 0, 420, 340);
  b.rq(tube).capacity = 20;
  b.add_solution(tube, "CuSO4(溶解)", 1.2, 15);
  b.add_mol(tube, "Fe(固体)", 0.025);
  b.rq(tube)[lab::ReactionSlots::speed] = 19;
  b.add_equation(tube, {"Fe(固体)", "CuSO4(溶解)"});
}

namespace {

// A trough of water at (jar_x, 360) with a gas jar full of water standing
// upside down in it.
void inverted_jar_in_trough(BenchBuilder& b, int jar_x) {
  b.place(lab::kWaterTrough, 1000, jar_x, 360);
  const int jar = b.place(lab::kGasJar, 100, jar_x, 330);
  b.rq(jar).state = lab::kInverted;
  b.add_water(jar, 100);
}

// A stoppered flask's tube from (x, 315) up, across and down into the
// mouth of an inverted gas jar at (jar_x, 330): a gas collected over water.
void collect_over_water(BenchBuilder& b, int flask_x, int jar_x) {
  inverted_jar_in_trough(b, jar_x);
  b.tube(flask_x, 315, jar_x - 60, 250, 1);
  b.tube(jar_x - 60, 250, jar_x, 385, 1);
  b.tube(jar_x, 385, jar_x, 315, 4);
}

}  // namespace

void build_oxygen(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "过氧化氢分解制取氧气",
          {"锥形瓶中：过氧化氢溶液和少量二氧化锰（催化剂），以五倍速度运行", "运行后产生气泡，用排水法收集氧气，集气瓶中的水被排出"});
  const int flask = b.place(lab::kConicalFlask, 250, 100, 340);
  b.rq(flask)[lab::VesselSlots::stopper] = 1;
  b.rq(flask)[lab::ReactionSlots::speed] = 14;
  b.add_solution(flask, "H2O2(溶解)", 1.0, 60);
  b.add_mol(flask, "MnO2(固体)", 0.01);
  b.add_equation(flask, {"H2O2(溶解)"});
  collect_over_water(b, 100, 390);
}

void build_carbon_dioxide(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "制取二氧化碳并通入澄清石灰水",
          {"锥形瓶中：大理石和稀盐酸，产生二氧化碳（以五倍速度运行）", "试管中：澄清石灰水，通入二氧化碳后变浑浊（生成碳酸钙）"});
  const int flask = b.place(lab::kConicalFlask, 250, 100, 340);
  b.rq(flask)[lab::VesselSlots::stopper] = 1;
  b.rq(flask)[lab::ReactionSlots::speed] = 14;
  b.add_mol(flask, "CaCO3(固体)", 0.3);
  b.add_solution(flask, "HCl(溶解)", 2.0, 50);
  b.add_equation(flask, {"CaCO3(固体)", "HCl(溶解)"});
  // Saturated lime water (0.02 mol/L); the tube reaches below its surface.
  const int tube = b.place(lab::kTestTube, 0, 330, 340);
  b.add_solution(tube, "Ca(OH)2(溶解)", 0.02, 30);
  b.add_equation(tube, {"Ca(OH)2(溶解)", "CO2(气体)"});
  b.tube(100, 315, 100, 250, 1);
  b.tube(100, 250, 330, 250, 1);
  b.tube(330, 250, 330, 370, 4);
}

void build_chlorine(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "高锰酸钾与浓盐酸制取氯气",
          {"锥形瓶中：高锰酸钾固体和浓盐酸（不需加热；稀盐酸不反应）", "黄绿色的氯气比空气重，用向上排空气法收集在集气瓶中"});
  // Concentrated acid: 0.3 mol of hydrogen chloride in 20 ml of water. The
  // flask keeps its solids undissolved (dissolution off), so that the
  // permanganate reacts as the crystals the recipe uses.
  const int flask = b.place(lab::kConicalFlask, 250, 100, 340);
  b.rq(flask)[lab::VesselSlots::stopper] = 1;
  b.rq(flask)[lab::ReactionSlots::dissolution] = 0;
  b.add_mol(flask, "KMnO4(固体)", 0.01);
  b.add_solution(flask, "HCl(溶解)", 15.0, 20);
  b.add_equation(flask, {"KMnO4(固体)", "HCl(溶解)"});
  const int jar = b.place(lab::kGasJar, 100, 330, 340);
  (void)jar;
  b.tube(100, 315, 100, 250, 1);
  b.tube(100, 250, 330, 250, 1);
  b.tube(330, 250, 330, 360, 4);
}

void build_indicators(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "酸碱指示剂",
          {"每组三支试管依次为：0.1 mol/L 盐酸、水、0.1 mol/L 氢氧化钠溶液", "左组石蕊：红、紫、蓝；中组酚酞：无色、无色、红；右组甲基橙：红、黄、黄"});
  const char* indicators[] = {"石蕊(指示剂)", "酚酞(指示剂)", "甲基橙(指示剂)"};
  for (int g = 0; g < 3; ++g) {
    for (int k = 0; k < 3; ++k) {
      const int tube = b.place(lab::kTestTube, 0, 70 + 200 * g + 45 * k, 320);
      b.rq(tube)[lab::ReactionSlots::ionic] = 1;
      if (k == 0) b.add_solution(tube, "HCl(溶解)", 0.1, 20);
      if (k == 1) b.add_water(tube, 20);
      if (k == 2) b.add_solution(tube, "NaOH(溶解)", 0.1, 20);
      b.add_mol(tube, indicators[g], 0.0001);
    }
  }
}

void build_precipitation(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "沉淀反应：离子的检验",
          {"运行后倾斜的烧杯把溶液倒入下面的烧杯：沉淀先使溶液浑浊，几秒后沉到杯底", "左：硝酸银＋氯化钠，白色沉淀（检验氯离子）",
          "中：氯化钡＋硫酸钠，白色沉淀（检验硫酸根）", "右：氯化铁＋氢氧化钠，红褐色沉淀（检验铁离子）"});
  struct Pair {
    const char* below;
    const char* poured;
    double below_mol_per_litre;
    double poured_mol_per_litre;
  } pairs[] = {{"AgNO3(溶解)", "NaCl(溶解)", 1.0, 1.0},
               {"BaCl2(溶解)", "Na2SO4(溶解)", 1.0, 1.0},
               {"FeCl3(溶解)", "NaOH(溶解)", 1.0, 3.0}};
  // 40 ml poured into 40 ml: 0.04 mol of each precipitate (4 to 9 g),
  // which clouds the liquid and settles into a layer a tenth of its height.
  for (int k = 0; k < 3; ++k) {
    const int x = 75 + 150 * k;
    const int below = b.place(lab::kBeaker, 200, x, 215);
    b.add_solution(below, pairs[k].below, pairs[k].below_mol_per_litre, 40);
    b.add_equation(below, {pairs[k].below, pairs[k].poured});
    const int poured = b.place(lab::kBeaker, 100, x + 23, 138);
    b.rq(poured).state = lab::kTilted;
    b.add_solution(poured, pairs[k].poured, pairs[k].poured_mol_per_litre, 40);
  }
  // Shown at twice the size: a white layer needs room to be seen.
  b.zoom(2.0);
}

void build_displacement(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "金属活动性顺序：置换反应",
          {"从左到右：锌＋硫酸铜、铁＋硫酸铜、铜＋硝酸银、铜＋硫酸锌", "前两支：金属上析出红色的铜，蓝色褪去（铁的溶液为浅绿色）",
           "第三支：铜上析出灰色的银，溶液变蓝；最后一支不反应", "金属活动性：锌＞铁＞铜＞银（试管以十倍速度运行）"});
  struct Tube {
    const char* metal;
    const char* solution;
    const char* label;
  } tubes[] = {{"Zn(固体)", "CuSO4(溶解)", "锌"},
               {"Fe(固体)", "CuSO4(溶解)", "铁"},
               {"Cu(固体)", "AgNO3(溶解)", "铜"},
               {"Cu(固体)", "ZnSO4(溶解)", "铜"}};
  const char* solution_labels[] = {"硫酸铜", "硫酸铜", "硝酸银", "硫酸锌"};
  // 10 ml of 1 mol/L solution in a 20 ml tube, over 0.1 mol (6 g) of
  // metal: the metal is in excess, so the first three give up all their
  // copper or silver, which lies on the metal as a loose layer.
  for (int k = 0; k < 4; ++k) {
    const int x = 75 + 75 * k;
    const int tube = b.place(lab::kTestTube, 0, x, 165);
    b.rq(tube).capacity = 20;
    b.rq(tube)[lab::ReactionSlots::speed] = 19;
    b.add_solution(tube, tubes[k].solution, 1.0, 10);
    b.add_mol(tube, tubes[k].metal, 0.1);
    b.note(x - 20, 222, {tubes[k].label, solution_labels[k]}, kHintColour);
  }
  // Shown at twice the size, so that the narrow tubes show their metals.
  b.zoom(2.0);
}

void build_sodium_water(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "钠与水的反应",
          {"烧杯中：滴有酚酞的水；运行后钠浮在水面上熔成小球，四处游动，放出氢气", "生成的氢氧化钠使溶液变红（以十倍速度运行）"});
  const int beaker = b.place(lab::kBeaker, 200, 300, 330);
  b.rq(beaker)[lab::ReactionSlots::ionic] = 1;
  b.add_water(beaker, 120);
  b.add_mol(beaker, "酚酞(指示剂)", 0.0001);
  // A piece of 0.1 mol (2.3 g), large enough to be seen as it darts
  // about; it reacts ten times as fast as real time, for about 10 s.
  const int sodium = b.alkali_metal(300, 330, "Na(固体)", 0.1);
  b.rq(sodium)[lab::ReactionSlots::speed] = 19;
}

void build_starch_iodine(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "淀粉遇碘变蓝",
          {"左：淀粉溶液中加入碘，溶液变为深蓝色", "右：只有淀粉溶液，不变色"});
  const int iodine = b.place(lab::kTestTube, 0, 220, 320);
  b.add_water(iodine, 20);
  b.add_mol(iodine, "淀粉(溶解)", 0.002);
  b.add_mol(iodine, "I2(固体)", 0.001);
  const int plain = b.place(lab::kTestTube, 0, 400, 320);
  b.add_water(plain, 20);
  b.add_mol(plain, "淀粉(溶解)", 0.002);
}

void build_combustion(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "铁丝在氧气中燃烧",
          {"燃烧匙中的铁丝已在酒精灯上引燃，伸入盛满氧气的集气瓶中",
           "运行后铁丝剧烈燃烧，火星四射，生成黑色的四氧化三铁，落在瓶底的水中",
           "瓶底预先放少量水，防止生成物溅落炸裂瓶底"});
  const int lamp = b.place(lab::kAlcoholLamp, 0, 120, 350);
  b.rq(lamp)[lab::LampSlots::capped] = 0;  // lit
  // 10 ml of water and 90 ml of oxygen; the iron burns 0.003 mol of it,
  // slowed to a fifth of real speed so that the sparks fly for about 7 s.
  const int jar = b.place(lab::kGasJar, 100, 300, 330);
  b.rq(jar)[lab::ReactionSlots::speed] = 2;
  b.add_water(jar, 10);
  b.add_mol(jar, "O2(气体)", 0.004);
  const int spoon = b.create(lab::kCombustionSpoon, 0, 297, 285);
  b.add_mol(spoon, "Fe(固体)", 0.0045);
  b.rq(spoon)[lab::SpoonSlots::ignited] = 1;  // ignited
}

void build_kipp(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "启普发生器制取氢气",
          {"锌粒放在隔板上，稀硫酸从球形漏斗加入（以五倍速度运行）",
           "运行时活塞打开：酸液流下与锌粒接触，产生氢气，用排水法收集",
           "右键单击活塞，选“属性”，把开度调为 0 关闭活塞：氢气把酸液压回漏斗，反应停止",
           "再打开活塞，酸液又流下与锌粒接触，反应继续"});
  // The valve comes first in the table: a click finds the first object
  // under the mouse, and the body's box covers most of the valve.
  const int valve = b.create(lab::kKippValve, 25, 184, 303);
  b.rq(valve)[lab::KippSlots::opening] = 1.0;  // open
  // Five times as fast as real time.
  const int body = b.create(lab::kKippBody, 200, 150, 330);
  b.rq(body)[lab::ReactionSlots::speed] = 14;
  b.add_mol(body, "Zn(固体)", 0.5);
  b.add_equation(body, {"Zn(固体)", "H2SO4(溶解)"});
  const int funnel = b.create(lab::kKippFunnel, 150, 154, 282);
  b.add_solution(funnel, "H2SO4(溶解)", 2.0, 120);
  // The valve's tube leaves its nozzle to the right, goes down into the
  // trough and up into the jar. The valve counts as fitted with a tube only
  // when its segment is the last of the table, so it is made last.
  const int jar_x = 430;
  inverted_jar_in_trough(b, jar_x);
  b.tube(jar_x - 50, 305, jar_x, 385, 1);
  b.tube(jar_x, 385, jar_x, 315, 4);
  b.tube(b.rq(valve).x + 8, b.rq(valve).y + 2, jar_x - 50, 305, 3);
}

void build_balance(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "用托盘天平称量：质量守恒",
          {"左盘：烧杯中有硫酸铜溶液和铁粉；右盘：50 g、20 g、5 g 砝码，天平平衡",
           "运行后（十倍速度）铁与硫酸铜反应，析出红色的铜，溶液由蓝色变为浅绿色",
           "反应前后天平始终平衡：参加反应的物质总质量不变"});
  const int balance = b.create(lab::kBalance, 0, 300, 290);
  b.move_weight_box(balance, 540, 340);
  // The beaker on the left pan weighs 75 g with what it holds: 0.025 mol
  // of copper sulfate, 0.02 mol of iron powder and the water that makes up
  // the rest (about 60 ml). It runs ten times as fast as real time.
  const int beaker = b.place(lab::kBeaker, 100, 201, 260);
  b.rq(beaker)[lab::ReactionSlots::speed] = 19;
  b.add_mol(beaker, "CuSO4(溶解)", 0.025);
  b.add_mol(beaker, "Fe(固体)", 0.02);
  b.add_equation(beaker, {"Fe(固体)", "CuSO4(溶解)"});
  double grams = lab::balance_tare(100);
  for (int k = 0; k < b.rq(beaker).yp_count; ++k) grams += b.rq(beaker).yp_mass[static_cast<std::size_t>(k)];
  b.add_water(beaker, kWeighedGrams - grams);
  b.weights_on_right_pan(balance, {50, 20, 5});
}

void build_titration_curve(lab::Lab& lab) {
  BenchBuilder b(lab);
  caption(b, "中和反应的 pH 曲线",
          {"烧杯中：50 ml 0.1 mol/L 盐酸，滴有酚酞",
           "运行后每按一次“加入氢氧化钠溶液”按钮，加入 1 ml 0.5 mol/L 氢氧化钠溶液",
           "变量 ph 随时计算溶液的 pH，曲线画出 pH 随加入体积 v 的变化：加到 10 ml 附近 pH 突跃"});
  const int beaker = b.place(lab::kBeaker, 200, 150, 320);
  b.rq(beaker)[lab::ReactionSlots::ionic] = 1;
  b.add_water(beaker, 50);
  b.add_mol(beaker, "H+(离子)", 0.005);
  b.add_mol(beaker, "Cl-(离子)", 0.005);
  b.add_mol(beaker, "NaOH(溶解)", 0);
  b.add_mol(beaker, "酚酞(指示剂)", 0.0001);
  b.add_equation(beaker, {"HCl(溶解)", "NaOH(溶解)"});
  b.variable("h", "烧杯中 H+ 的物质的量", true);
  b.variable("naoh", "烧杯中 NaOH 的物质的量", true);
  b.variable("shui", "烧杯中水的物质的量", true);
  b.variable("v", "加入的氢氧化钠溶液体积 (ml)", false);
  b.variable("ph", "溶液的 pH", false, 1);  // 0.1 mol/L hydrochloric acid
  b.bind_mol(beaker, "H+(离子)", "h");
  b.bind_mol(beaker, "NaOH(溶解)", "naoh");
  b.bind_mol(beaker, "H2O(液体)", "shui");
  b.clock_program({"判断1:如果(h>0)则执行", "ph=0-log10(h*1000/(50+v))", "结束判断1"});
  b.button(150, 220, "加入氢氧化钠溶液", {"naoh=naoh+0.0005", "shui=shui+1/18.016", "v=v+1"});
  const int g = b.curve(440, 250);
  lab::FUN_GRAPH& graph = lab.allgraph[static_cast<std::size_t>(g)];
  graph.x_scale = 2.5;
  graph.y_scale = 2;
  graph.color[0] = 0x0000FF;
  graph.x_bl[0] = "v";
  graph.y_bl[0] = "ph";
}

const std::vector<Experiment>& experiments() {
  static const std::vector<Experiment> kExperiments{
      {"hydrogen.cvn", build_hydrogen},
      {"neutralisation.cvn", build_neutralisation},
      {"copper_sulfate.cvn", build_copper_sulfate},
      {"oxygen.cvn", build_oxygen},
      {"carbon_dioxide.cvn", build_carbon_dioxide},
      {"chlorine.cvn", build_chlorine},
      {"indicators.cvn", build_indicators},
      {"precipitation.cvn", build_precipitation},
      {"displacement.cvn", build_displacement},
      {"sodium_water.cvn", build_sodium_water},
      {"starch_iodine.cvn", build_starch_iodine},
      {"combustion.cvn", build_combustion},
      {"kipp.cvn", build_kipp},
      {"balance.cvn", build_balance},
      {"titration_curve.cvn", build_titration_curve},
  };
  return kExperiments;
}

}  // namespace examples
