#pragma once
// Why a reaction command changed nothing, in words for the status bar: the
// engines refuse silently, so the window looks the picked bond up itself.

#include <optional>
#include <string>
#include <string_view>

#include "molecule/model/molecule_store.h"
#include "molecule/reactions/addition.h"
#include "molecule/reactions/elimination/elimination.h"

namespace molecule {

inline constexpr std::string_view kNoBondPicked = "没有选中化学键：请先单击分子中的一个化学键。";
inline constexpr std::string_view kNotAModelBond = "选中的键不属于可以编辑的分子。";
inline constexpr std::string_view kRingBond = "苯环上的键不能发生这个反应。";
inline constexpr std::string_view kSingleBondAddition = "这是一个单键，不能加成：请选中双键或叁键。";
inline constexpr std::string_view kOnlySingleBondsBreak = "只有单键才能断裂。";
inline constexpr std::string_view kAdditionRefused = "这个键上不能发生这种加成反应。";
inline constexpr std::string_view kTripleBondElimination = "叁键上不能再发生消去反应。";
inline constexpr std::string_view kEliminationRefused = "这个键两端没有可以消去的原子，不能发生这种消去反应。";
inline constexpr std::string_view kNothingEliminated = "这个键上没有发生消去反应。";
inline constexpr std::string_view kCrowded = "反应后原子会相互重叠，不能进行这个反应。";

// The reason an addition of `kind` on the picked bond did not react.
std::string addition_refusal(const MoleculeStore& store, std::string_view picked, AdditionKind kind,
                             AdditionOutcome outcome);
// The reason an elimination changed nothing (refused, crowded, or done
// without a change).
std::string elimination_refusal(const MoleculeStore& store, std::string_view picked, EliminationOutcome outcome);

}  // namespace molecule
