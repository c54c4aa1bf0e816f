#include "lab/engine/liquid_colour.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lab/engine/substances.h"

namespace lab {
namespace {

constexpr double kLiquidFloor = 1e-10;
constexpr double kSoluteMol = 1e-10;
constexpr double kIodineMol = 0.0001;
constexpr double kWaterFloor = 0.001;   // ml of water below which concentrations are not divided out
constexpr double kNoWaterConcentration = 2.0;
constexpr double kFlameMol = 0.00001;
constexpr std::string_view kIodine = "I2(溶解)";
constexpr std::string_view kStarchBlue = "蓝色淀粉(溶解)";
constexpr std::string_view kHydrogenIon = "H+(离子)";
constexpr std::string_view kHydroxideIon = "OH-(离子)";

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb split(int c) { return {red_channel(c), green_channel(c), blue_channel(c)}; }
int join(const Rgb& c) { return make_colour(c.r, c.g, c.b); }

// Per litre of water; the no-water guard counts every solute at 2 mol/L.
double per_litre_of_water(double mol, double water_ml) {
  return water_ml > kWaterFloor ? mol / water_ml * 1000 : kNoWaterConcentration;
}

double water_volume(const Lab& lab, const RONGQI& rq) {
  int w = water_index(lab, rq);
  return w < 0 ? 0 : rq.yp_volume[static_cast<std::size_t>(w)];
}

// How much more strongly than a copper(II) salt a solute colours water:
// copper sulfate shows its full blue from about 0.05 mol/L, these from
// that concentration divided by the factor (absorbance about 1 across a
// vessel: iodine ε ≈ 750, permanganate ≈ 2400, manganate ≈ 1700,
// thiocyanatoiron(III) ≈ 4700, the magenta dye far more). Saturated
// iodine water (0.0011 mol/L) is thus yellow-brown, 0.001 mol/L
// permanganate purple.
struct ColourStrength {
  std::string_view name;
  double factor;
};

constexpr std::array<ColourStrength, 10> kStrongColours{{
    {"I2(溶解)", 50},
    {"I3-(离子)", 50},
    {"KI3(溶解)", 50},
    {"KMnO4(溶解)", 150},
    {"MnO4-(离子)", 150},
    {"K2MnO4(溶解)", 100},
    {"MnO42-(离子)", 100},
    {"Fe(SCN)3(溶解)", 300},
    {"[Fe(SCN)]2+(离子)", 300},
    {"品红(溶解)", 1000},
}};

double colour_strength(std::string_view full_name) {
  for (const ColourStrength& s : kStrongColours)
    if (s.name == full_name) return s.factor;
  return 1;
}

// A faint solute fades towards (235, 245, 248); `c` is its concentration
// times its colour strength.
Rgb solute_channels(int colour, double c, const SoluteRule& rule) {
  Rgb own = split(colour);
  if (rule.gentle_fade) {
    if (c > 0.05) return own;
    return {trunc_int(235 - (235 - own.r) * c / 0.05), trunc_int(245 - (245 - own.g) * c / 0.05),
            trunc_int(248 - (248 - own.b) * c / 0.05)};
  }
  if (c > 0.01) return own;
  return {trunc_int(235 - c * (235 - own.r) * 100), trunc_int(245 - (245 - own.g) * c * 100),
          trunc_int(248 - (248 - own.b) * c * 100)};
}

bool holds_iodine(const RONGQI& rq) {
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k)
    if (substance_name(rq, k) == kIodine && rq.yp_mol[static_cast<std::size_t>(k)] > kIodineMol) return true;
  return false;
}

Rgb base_colour(const RONGQI& rq, double liquid_ml) {
  double r = 0, g = 0, b = 0;
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    const YAOPIN* e = substance_entry(rq, k);
    if (!e || e->state != kLiquid) continue;
    double v = rq.yp_volume[static_cast<std::size_t>(k)];
    Rgb c = split(e->color);
    r += c.r * v;
    g += c.g * v;
    b += c.b * v;
  }
  return {trunc_int(r / liquid_ml), trunc_int(g / liquid_ml), trunc_int(b / liquid_ml)};
}

bool solute_colour(const RONGQI& rq, double water_ml, const SoluteRule& rule, Rgb& out) {
  const bool iodine = rule.iodine_rule && holds_iodine(rq);
  double r = 0, g = 0, b = 0, weight = 0;
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    const YAOPIN* e = substance_entry(rq, k);
    if (!e || (e->state != kDissolved && e->state != kIon) || e->color == 0) continue;
    double mol = rq.yp_mol[static_cast<std::size_t>(k)];
    if (!(mol > kSoluteMol)) continue;
    if (iodine && e->full_name != kIodine && e->full_name != kStarchBlue) continue;
    double c = per_litre_of_water(mol, water_ml) * colour_strength(e->full_name);
    Rgb own = solute_channels(e->color, c, rule);
    r += own.r * c;
    g += own.g * c;
    b += own.b * c;
    weight += c;
  }
  if (!(weight > 0)) return false;
  out = {trunc_int(r / weight), trunc_int(g / weight), trunc_int(b / weight)};
  return true;
}

// The pH of the liquid as it is once its hydrogen and hydroxide ions have
// neutralised each other and the water's ion product holds again: the
// ions' amounts alone may break it (an equilibrium that took H+ after its
// partner was used up), and H+ read alone would then show a trace of acid
// as a strong base. The net acid h - o sets [H+] = (d + sqrt(d² + 4 Kw)) / 2.
// A liquid without hydrogen ions (ionic reactions off) counts as neutral.
double ph_of(const RONGQI& rq, double water_ml) {
  constexpr double kWaterIonProduct = 1e-14;  // (mol/L)² at 25 °C
  double h = -1, o = 0;
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    const std::string_view name = substance_name(rq, k);
    if (name == kHydrogenIon && h < 0) h = rq.yp_mol[static_cast<std::size_t>(k)];
    if (name == kHydroxideIon) o += rq.yp_mol[static_cast<std::size_t>(k)];
  }
  if (h < 0 || !(water_ml > kWaterFloor)) return 7.0;
  const double d = (std::max(h, 0.0) - std::max(o, 0.0)) / water_ml * 1000;
  if (!std::isfinite(d)) return 7.0;
  // Written so that neither a large acid nor a large base loses its digits.
  const double root = std::sqrt(d * d + 4 * kWaterIonProduct);
  const double c = d >= 0 ? (d + root) / 2 : 2 * kWaterIonProduct / (root - d);
  return c > 1e-100 ? -std::log10(c) : 7.0;
}

// One indicator band: below `up_to` pH (the last band has no bound), the
// plain colour on a water-coloured liquid, else the shift of the red channel.
struct IndicatorBand {
  double up_to;
  Rgb plain;
  int red_add;      // R' = (R + red_add) / 2
  int green_add;    // G = (R' + green_add) / 2, or R' / 2 when -1
  int blue_add;     // B likewise
  bool unchanged;   // the band leaves the colour as it is
};

struct Indicator {
  std::string_view name;
  std::array<IndicatorBand, 3> bands;
};

constexpr double kTop = 1e300;
constexpr std::array<Indicator, 3> kIndicators{{
    {"甲基橙(指示剂)",
     {{{3.2, {255, 127, 127}, 220, 50, 50, false},
       {4.5, {255, 185, 127}, 255, 115, -1, false},
       {kTop, {255, 229, 127}, 255, 204, -1, false}}}},
    {"石蕊(指示剂)",
     {{{5.0, {255, 127, 127}, 220, 50, 50, false},
       {8.0, {195, 127, 195}, 135, -1, 135, false},
       {kTop, {162, 167, 217}, 70, 80, 180, false}}}},
    {"酚酞(指示剂)",
     {{{8.0, {}, 0, 0, 0, true},
       {10.0, {240, 182, 240}, 225, 110, 225, false},
       {kTop, {240, 127, 157}, 225, -1, 60, false}}}},
}};

int apply_band(const IndicatorBand& band, int colour, int water_colour) {
  if (band.unchanged) return colour;
  if (colour == water_colour) return join(band.plain);
  int r = (red_channel(colour) + band.red_add) / 2;
  int g = band.green_add < 0 ? r / 2 : (r + band.green_add) / 2;
  int b = band.blue_add < 0 ? r / 2 : (r + band.blue_add) / 2;
  return make_colour(r, g, b);
}

int apply_indicators(const RONGQI& rq, int colour, double ph, int water_colour) {
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    if (!(rq.yp_mol[static_cast<std::size_t>(k)] > kSoluteMol)) continue;
    std::string_view name = substance_name(rq, k);
    for (const Indicator& ind : kIndicators) {
      if (ind.name != name) continue;
      for (const IndicatorBand& band : ind.bands) {
        if (ph < band.up_to) {
          colour = apply_band(band, colour, water_colour);
          break;
        }
      }
    }
  }
  return colour;
}

struct FlameEntry {
  std::string_view symbol;
  Rgb colour;
};

constexpr std::array<FlameEntry, 11> kFlameColours{{
    {"Na", {240, 220, 55}},
    {"Li", {208, 20, 80}},
    {"K", {133, 128, 182}},
    {"Rb", {111, 40, 181}},
    {"Cs", {182, 82, 124}},
    {"Ca", {202, 75, 27}},
    {"Sr", {215, 43, 20}},
    {"Cu", {75, 143, 108}},
    {"Ba", {168, 188, 80}},
    {"He", {252, 120, 249}},
    {"Ne", {249, 2, 57}},
}};

std::size_t first_character_length(std::string_view s) {
  if (s.empty()) return 0;
  auto lead = static_cast<unsigned char>(s[0]);
  std::size_t n = lead < 0x80 ? 1 : (lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : (lead >= 0xC0 ? 2 : 1)));
  return n > s.size() ? s.size() : n;
}

}  // namespace

SoluteRule solution_rule(const EngineFlavour& flavour) {
  return {flavour.colours == ColourRules::editor, false};
}

SoluteRule vessel_rule(const EngineFlavour& flavour) {
  bool editor = flavour.colours == ColourRules::editor;
  return {editor, !editor};
}

LiquidColour liquid_colour(const Lab& lab, int i, const SoluteRule& rule) {
  LiquidColour out;
  if (!valid_rq(lab, i)) return out;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  double liquid_ml = 0;
  for (int k = 0; k < substance_count(rq); ++k)
    if (substance_state(rq, k) == kLiquid) liquid_ml += rq.yp_volume[static_cast<std::size_t>(k)];
  if (!(liquid_ml >= kLiquidFloor)) return out;
  out.has_liquid = true;
  const double water_ml = water_volume(lab, rq);
  Rgb base = base_colour(rq, liquid_ml);
  Rgb solute = base;
  solute_colour(rq, water_ml, rule, solute);
  out.base = join(base);
  out.solute = join(solute);
  out.mixed = make_colour((base.r + 2 * solute.r) / 3, (base.g + 2 * solute.g) / 3, (base.b + 2 * solute.b) / 3);
  out.ph = ph_of(rq, water_ml);
  const int water_colour = lab.water_entry ? lab.water_entry->color : -1;
  out.colour = apply_indicators(rq, out.mixed, out.ph, water_colour);
  return out;
}

int shaded_liquid_colour(int colour) {
  return make_colour(6 * red_channel(colour) / 7, 6 * green_channel(colour) / 7, 6 * blue_channel(colour) / 7);
}

int rq_solution_color(const Lab& lab, int i, int variant, const EngineFlavour& flavour) {
  LiquidColour c = liquid_colour(lab, i, solution_rule(flavour));
  if (!c.has_liquid) return 0xFFFFFF;
  return variant == 2 ? shaded_liquid_colour(c.colour) : c.colour;
}

int rq_solid_color(const Lab& lab, int i, int variant) {
  if (!valid_rq(lab, i)) return 0;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  double r = 0, g = 0, b = 0, total = 0;
  for (int k = 0; k < substance_count(rq); ++k) {
    const YAOPIN* e = substance_entry(rq, k);
    if (!e || e->state != kSolid) continue;
    auto kk = static_cast<std::size_t>(k);
    double floating = e->density > 0 ? rq.new_solid[kk] * e->molar_mass / e->density : 0.0;
    double w = floating >= rq.liquid_ml ? rq.yp_volume[kk] : rq.yp_volume[kk] - floating;
    Rgb c = split(e->color);
    r += c.r * w;
    g += c.g * w;
    b += c.b * w;
    total += w;
  }
  if (!(total >= 1e-10)) return 0;
  Rgb plain{trunc_int(r / total), trunc_int(g / total), trunc_int(b / total)};
  if (variant == 1) return join(plain);
  if (variant == 2) return make_colour(5 * plain.r / 6, 5 * plain.g / 6, 5 * plain.b / 6);
  return 0;
}

std::string element_symbol(std::string_view name) {
  std::size_t first = first_character_length(name);
  std::string symbol(name.substr(0, first));
  if (first == 1 && name.size() > 1 && name[1] >= 'a' && name[1] <= 'z') symbol += name[1];
  return symbol;
}

int flame_color_of(std::string_view symbol) {
  for (const FlameEntry& f : kFlameColours)
    if (f.symbol == symbol) return join(f.colour);
  return 0;
}

int rq_flame_color(const Lab& lab, int i) {
  if (!valid_rq(lab, i)) return 0;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  Rgb sum;
  int n = 0;
  for (int k = 0; k < substance_count(rq); ++k) {
    int state = substance_state(rq, k);
    if ((state != kDissolved && state != kIon) || !(rq.yp_mol[static_cast<std::size_t>(k)] >= kFlameMol)) continue;
    int f = flame_color_of(element_symbol(substance_name(rq, k)));
    if (f == 0) continue;
    Rgb c = split(f);
    sum = {(sum.r * n + c.r) / (n + 1), (sum.g * n + c.g) / (n + 1), (sum.b * n + c.b) / (n + 1)};
    ++n;
  }
  return n == 0 ? 0 : join(sum);
}

}  // namespace lab
