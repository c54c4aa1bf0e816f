#pragma once
// Kind codes, states and the capacities of the lab's tables.

namespace lab {

// Capacities of the lab's tables. Storage is dynamic; every add checks these.
constexpr int kMaxObjects = 100;        // allrq
constexpr int kMaxTubes = 100;          // alldg
constexpr int kMaxSubstances = 100;     // substances per object
constexpr int kMaxObjectEquations = 50; // equations per object
constexpr int kMaxEquationSide = 10;    // reactants or products per equation
constexpr int kAnnotationSlots = 102;   // allzhushi
constexpr int kUsableAnnotations = 100;
constexpr int kButtonSlots = 102;       // allbutton
constexpr int kUsableButtons = 100;
constexpr int kCurveSlots = 10;         // allgraph
constexpr int kUsableCurves = 8;
constexpr int kCurvesPerGraph = 5;
constexpr int kMaxKeptEquationLists = 100;  // allrqfcs
constexpr int kMaxGasPaths = 100;           // allbigdg
constexpr int kLibraryCapacity = 1000;      // allyp, allfcs
constexpr int kMaxSnapshots = 16;           // undo list
constexpr int kMaxLibraryNameBytes = 99;    // reagent and equation names (GBK bytes)

// Bitmap slots of the bench (allbitmap): 0..9 curve objects, 10..19 balance
// weights, 20+i / 120+i / 220+i / 320+i the four pictures of object i,
// 420..423 the copy buffer.
constexpr int kBitmapSlots = 424;
constexpr int kCurveBitmapSlot = 0;
constexpr int kWeightBitmapSlot = 10;
constexpr int kPictureSlot = 20;    // picture at zoom 1
constexpr int kMaskSlot = 120;      // mask
constexpr int kComposedSlot = 220;  // composed image (the object's extent)
constexpr int kExtraSlot = 320;     // extra part
constexpr int kCopyBufferSlot = 420;

// Move marks of the bench (move_mark): [i] object i moves with the drag,
// [1000 + i] tube i, [2000] [2001] [2004] [2005] [2006] draw filters,
// [2007] the run-snapshot mark.
constexpr int kMoveMarkSlots = 2008;
constexpr int kTubeMoveMark = 1000;
constexpr int kObjectDrawFilter = 2000;
constexpr int kTubeDrawFilter = 2001;
constexpr int kCurveDrawFilter = 2004;
constexpr int kAnnotationDrawFilter = 2005;
constexpr int kButtonDrawFilter = 2006;
constexpr int kRunSnapshotMark = 2007;

// Apparatus kind codes (RONGQI.kind) and the codes of the other tables.
enum RONGQI_KIND : int {
  kNoKind = 0,
  kTestTube = 101,
  kBeaker = 102,
  kConicalFlask = 103,
  kRoundFlask = 104,
  kFlatFlask = 105,
  kHardGlassTube = 106,
  kGasJar = 107,
  kDryingTube = 108,
  kEvaporatingDish = 121,
  kWideBottle = 201,
  kNarrowBottle = 202,
  kCondenser = 203,
  kDropper = 204,
  kAcidBurette = 207,
  kBaseBurette = 208,
  kFunnel = 209,
  kLongFunnel = 210,
  kSeparatingFunnel = 211,
  kWaterTrough = 212,
  kMeasuringCylinder = 213,
  kVolumetricFlask = 214,
  kCombustionSpoon = 286,
  kKippBody = 287,
  kKippFunnel = 288,
  kKippValve = 289,
  kFilterPaper = 290,
  kPhPaper = 291,
  kIronStand = 301,
  kAlcoholLamp = 302,
  kThermometer = 303,
  kBalance = 305,
  kWeightBox = 306,
  kGlassRod = 311,
  kPlatinumWire = 312,
  kMatch = 314,
  kBlastLamp = 315,
  kWoodBlock = 316,
  kGlassSlide = 317,
  kPictureObject = 318,
  kClothStrip = 319,
  kAlkaliMetal = 320,
  kAnnotationKind = 1000,
  kTubeKind = 1001,      // also: a tube end joined to end 1 of the partner
  kTubeEnd2Kind = 1002,  // a tube end joined to end 2 of the partner
  kButtonKind = 2000,
  kCurveKind = 3000,
};

// Support codes (RONGQI.support_kind) besides the supporting object's kind.
enum SUPPORT_KIND : int {
  kSupportNone = 0,
  kSupportStandFoot = 301,
  kSupportStandClamp = 3011,
  kSupportStandRing = 3012,
  kSupportLeftPan = 3051,
  kSupportRightPan = 3052,
  kSupportSlide = 317,
};

// Reagent states (YAOPIN.state), carried by the suffix of the full name.
enum YAOPIN_STATE : int {
  kNoState = 0,
  kSolid = 1,       // "(固体)"
  kLiquid = 2,      // "(液体)"
  kGas = 3,         // "(气体)"
  kDissolved = 4,   // "(溶解)"
  kIon = 5,         // "(离子)"
  kIndicator = 6,   // "(指示剂)"
};

// Run state (run_state).
enum RUN_STATE : int {
  kStopped = 0,
  kRunning = 1,
  kPaused = 2,
};

// Object states (RONGQI.state).
enum RQ_STATE : int {
  kUpright = 0,
  kInverted = 1,
  kTilted = 2,
};

// The apparatus kinds an object of the bench can have.
constexpr bool is_apparatus_kind(int kind) {
  constexpr int kKinds[] = {kTestTube,        kBeaker,          kConicalFlask,      kRoundFlask,     kFlatFlask,
                            kHardGlassTube,   kGasJar,          kDryingTube,        kEvaporatingDish, kWideBottle,
                            kNarrowBottle,    kCondenser,       kDropper,           kAcidBurette,    kBaseBurette,
                            kFunnel,          kLongFunnel,      kSeparatingFunnel,  kWaterTrough,    kMeasuringCylinder,
                            kVolumetricFlask, kCombustionSpoon, kKippBody,          kKippFunnel,     kKippValve,
                            kFilterPaper,     kPhPaper,         kIronStand,         kAlcoholLamp,    kThermometer,
                            kBalance,         kWeightBox,       kGlassRod,          kPlatinumWire,   kMatch,
                            kBlastLamp,       kWoodBlock,       kGlassSlide,        kPictureObject,  kClothStrip,
                            kAlkaliMetal};
  for (int k : kKinds)
    if (k == kind) return true;
  return false;
}

// Kinds above 100 and below 200: reaction vessels.
constexpr bool is_reaction_vessel(int kind) { return kind > 100 && kind < 200; }
// Kinds 101 to 299 hold reagents (the alkali-metal piece holds its metal too).
constexpr bool is_reagent_holder(int kind) { return kind >= 101 && kind <= 299; }
// Kinds from 301 up are tools.
constexpr bool is_tool(int kind) { return kind >= 301 && kind < 1000; }
// The one rule for which objects own bubble and precipitate particles
// (allbuble, alldeposit): reaction vessels, the Kipp generator body and the
// pH test card (pH paper of size 1).
constexpr bool owns_particles(int kind, int size) {
  return is_reaction_vessel(kind) || kind == kKippBody || (kind == kPhPaper && size == 1);
}

}  // namespace lab
