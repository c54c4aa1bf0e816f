#pragma once
// The editor's own fixed texts: captions, questions, dialog titles and
// filters.

#include <string_view>

namespace editor::text {

inline constexpr std::string_view kApplicationTitle = "Quenvarolistex";
inline constexpr std::string_view kMainCaption = "TovaskQuenvarolistex V3.5";
inline constexpr std::string_view kQuestionCaption = "提示";

inline constexpr std::string_view kSavePrompt = "您是否保存当前的实验？";
// Around the file's name: another program saved the document since it was
// opened here; 是 overwrites it, 否 saves under another name, 取消 saves
// nothing.
inline constexpr std::string_view kChangedOnDiskBefore = "实验文件“";
inline constexpr std::string_view kChangedOnDiskAfter =
    "”在打开以后已被别的程序改动过。\n要覆盖它吗？\n“是”：覆盖；“否”：另存为；“取消”：不保存。";
inline constexpr std::string_view kCloseWhileRunning = "程序处于运行状态！你确认将关闭吗？";

inline constexpr std::string_view kCannotSavePicture = "不能保存图片：";
inline constexpr std::string_view kCannotPrint = "不能打印：";

// Stand-in for the program editor opened at a faulty line.
inline constexpr std::string_view kProgramEditorCaption = "程序编辑器";
inline constexpr std::string_view kStopRunQuestion = "是否停止运行？";

inline constexpr std::string_view kDocumentFolder = "\\例子";
inline constexpr std::string_view kDocumentFilter = "*.cvn";
inline constexpr std::string_view kDocumentExtension = "cvn";

inline constexpr std::string_view kSavePictureTitle = "保存为图片";
inline constexpr std::string_view kBmpFilter = "图片文件 (*.bmp)";
inline constexpr std::string_view kJpgFilter = "图片文件(*.jpg)";

inline constexpr std::string_view kPrintJobTitle = "Brimvarolistex";

// Compiled experiment and web courseware.
inline constexpr std::string_view kCompileTitle = "编译成可执行的文件";
inline constexpr std::string_view kCompileFilter = "*.exe";
inline constexpr std::string_view kCompileExtension = "exe";
inline constexpr std::string_view kPlayerProgram = "\\res\\chemexe.tm";
inline constexpr std::string_view kLineDrawingArchive = "\\res\\res002.obj";
inline constexpr std::string_view kShadedArchive = "\\res\\res001.obj";
inline constexpr std::string_view kCompileStaging = "tovask_chem.tmp";
inline constexpr std::string_view kCannotCompile = "不能正常编译,请检查您的文件系统,目标文件可能是只读属性。";
inline constexpr std::string_view kCompileFailed = "编译失败：";
inline constexpr std::string_view kCompiled = "编译成功";
inline constexpr std::string_view kCoursewareTitle = "保存网络课件";
inline constexpr std::string_view kCoursewareFilter = "*.nem";
inline constexpr std::string_view kCoursewareExtension = "nem";
inline constexpr std::string_view kCoursewareStaging = "tovaskcvn.tmp";
inline constexpr std::string_view kCoursewareFailed = "生成网络课件失败：";
inline constexpr std::string_view kCoursewareWritten = "生成网络课件已完成。";
inline constexpr std::string_view kCannotStage = "不能写入临时文件：";

// Frame recording.
inline constexpr std::string_view kCannotRecord = "不能保存动画画面：";
inline constexpr std::string_view kFramesAt = "动画画面已保存在：";
inline constexpr std::string_view kNoRoomToRecord = "磁盘空间不足，不能录制动画。保存动画画面的文件夹：";
inline constexpr std::string_view kRoomNeeded = "\n至少需要的空间：";
inline constexpr std::string_view kDiskFullWhileRecording =
    "磁盘空间即将用完，动画录制已停止，已录制的画面将生成动画。保存动画画面的文件夹：";

// The splash picture under the data folder.
inline constexpr std::string_view kSplashPicture = "\\help\\index.bmp";

}  // namespace editor::text
