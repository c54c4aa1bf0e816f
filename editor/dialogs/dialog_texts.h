#pragma once
// Fixed texts of the vessel-properties, equation, binding and add-reagent
// dialogs: captions, questions, refusals and notices.

#include <string_view>

namespace editor::dialog_text {

// Captions.
inline constexpr std::string_view kVesselCaption = "容器属性";
inline constexpr std::string_view kSearchCaption = "搜索方程式";
inline constexpr std::string_view kAddEquationCaption = "添加方程式";
inline constexpr std::string_view kBindingCaption = "为实验数据定义变量";
inline constexpr std::string_view kAddReagentCaption = "添加药品";

// Vessel properties, reagent page.
inline constexpr std::string_view kNotInLibrary = "在药品库中没有这种药品，请检查输入的药品名称是否正确。";
inline constexpr std::string_view kSolidOnly = "只可以添加固体！";
inline constexpr std::string_view kNegativeMol = "药品的mol量不能为负数";
inline constexpr std::string_view kNegativeMass = "药品的质量不能为负数";
inline constexpr std::string_view kNotAReal = "请输入一个实数";
inline constexpr std::string_view kAlreadyInVessel = "容器中已经存在这种药品。";
inline constexpr std::string_view kChanged = "修改成功。";
inline constexpr std::string_view kAskDeleteReagent = "确定要删除此药品吗？";
inline constexpr std::string_view kAskDeleteAllReagents = "确定要删除所有的药品吗？";

// Vessel properties, equation page.
inline constexpr std::string_view kAskDeleteEquation = "确定要删除此方程式吗？";
inline constexpr std::string_view kAskDeleteAllEquations = "确定要删除所有的方程式吗？";
inline constexpr std::string_view kRateNotAReal = "反应速度必须是个实数，请重新输入。";
inline constexpr std::string_view kRateNotPositive = "反应速度必须大于零，请重新输入。";
inline constexpr std::string_view kEquilibriumNotAReal = "平衡常数必须是个实数，请重新输入。";

// Limits of one vessel and of the variable table.
inline constexpr std::string_view kVesselFull = "容器中的药品已满。";
inline constexpr std::string_view kEquationsFull = "容器中的方程式已满（最多50个），其余的方程式没有添加。";
inline constexpr std::string_view kVariablesFull = "变量已满（最多300个），不能再定义变量。";

// Variable binding.
inline constexpr std::string_view kSameVariableNames = "变量名称不能同名,请重新输入。";
inline constexpr std::string_view kVariableExists = "已经有此名称的变量,请用另外一个名称。";
inline constexpr std::string_view kAmountNotePrefix = "药品";
inline constexpr std::string_view kAmountNoteSuffix = " 的摩尔量";
inline constexpr std::string_view kMassNoteSuffix = " 的质量";

// Add reagent.
inline constexpr std::string_view kNoSuchReagent = "在药品库中没有这种药品，请检查您的输入是否正确。";
inline constexpr std::string_view kBadQuantity = "您输入的不是一个有效的实数,请重新输入。";
inline constexpr std::string_view kBadRatio = "您输入的不是一个有效的实数,请重新输入";
inline constexpr std::string_view kLookupFailed = "在药品库中没有查找到可以对应的药品。";
inline constexpr std::string_view kNoWaterEntry = "药品库中没有“H2O(液体)”，不能配制溶液。";
inline constexpr std::string_view kNoMolarMass = "这种药品的分子量为0，不能换算它的量。";

}  // namespace editor::dialog_text
