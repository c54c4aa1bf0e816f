#include "editor/app/library_dialog_parts.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

namespace editor {

QTableWidget* make_library_list(QWidget* parent, std::span<const char* const> headers) {
  auto* list = new QTableWidget(parent);
  list->setObjectName("StringGrid1");
  list->setColumnCount(static_cast<int>(headers.size()));
  QStringList labels;
  for (const char* h : headers) labels << QString::fromUtf8(h);
  list->setHorizontalHeaderLabels(labels);
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(22);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  return list;
}

}  // namespace editor
