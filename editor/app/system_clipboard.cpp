/*
 * Joins lines into CRLF text and puts it on the system clipboard as Unicode text and, when the
 * conversion succeeds, also as GBK bytes under `kGbkTextMime`. Reading prefers the GBK bytes and
 * falls back to the plain text. Both paths split the text with `lab::split_clipboard_text`.
 */
#include "editor/app/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/text_codec.h"

namespace editor {

void SystemClipboard::set_lines(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, including the last, ends in CRLF, e.g. {"a", "b"} gives "a\r\nb\r\n".
  for (const std::string& line : lines) text += line + "\r\n";
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(text));
  if (auto gbk = platform::utf8_to_gbk(text)) {
    data->setData(kGbkTextMime, QByteArray(gbk->data(), static_cast<qsizetype>(gbk->size())));
  }
  // The clipboard takes ownership of `data`.
  QGuiApplication::clipboard()->setMimeData(data);
}

std::vector<std::string> SystemClipboard::lines() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return {};
  // If the GBK bytes fail to convert, the plain text is used instead.
  if (data->hasFormat(kGbkTextMime)) {
    const QByteArray gbk = data->data(kGbkTextMime);
    if (auto utf8 = platform::gbk_to_utf8(std::string_view(gbk.constData(), static_cast<std::size_t>(gbk.size()))))
      return lab::split_clipboard_text(*utf8);
  }
  return lab::split_clipboard_text(data->text().toStdString());
}

}  // namespace editor
