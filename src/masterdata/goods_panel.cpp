#include "masterdata/goods_panel.h"

namespace masterdata {

GoodsPanel::GoodsPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

void GoodsPanel::EnterAddMode() {
  m_form.goods.超级列表框7->Clear();
  m_form.goods.标签27->setText(QStringLiteral("新增商品信息"));
  m_form.goods.a编辑框1->setFocus();
}

void GoodsPanel::LoadGoodsCatalogue(ui::ListView *list) {
  QList<QStringList> rows = list->Model()->Rows();
  QList<qint64> values = list->Model()->ItemValues();
  const store::Rows records =
      m_shop.db.Query(QStringLiteral("SELECT * FROM \"商品基本信息\" ORDER BY rowid"));
  m_form.状态栏->setText(QStringLiteral("商品库总记录条数：") + QString::number(records.size()));
  rows.reserve(rows.size() + records.size());
  for (const store::Row &record : records) {
    rows.append(record);
    values.append(0);
  }
  list->Model()->SetRows(std::move(rows), std::move(values));
}

void GoodsPanel::FillCategoryListBox(QListWidget *list) { list->clear(); }

}  // namespace masterdata
