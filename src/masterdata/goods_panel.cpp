/*
 * Runs the goods-information page, where one form both adds and modifies records. m_editRow
 * decides which: -1 means a new record; otherwise m_editIdentity holds the goods' identity as it
 * was when the row was taken, and the save finds the record by it. Leaving the barcode box looks
 * for the barcode in the list and then through the library lookup, which may fill in the form.
 * SaveGoods runs its checks, writes through SaveGoodsRecords, and only then updates the list and
 * resets the form.
 */
#include "operators/rights_panel.h"
#include "masterdata/goods_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <utility>

#include "masterdata/goods_weighing.h"
#include "masterdata/parameter_lists.h"
#include "masterdata/parameter_lists_panel.h"
#include "masterdata/plu_list_panel.h"
#include "ui/controls.h"

namespace masterdata {

GoodsPanel::GoodsPanel(ui::MainForm &form, store::Shop &shop,
                       const operators::Session &session, QObject *parent)
    : QObject(parent),
      m_form(form),
      m_shop(shop),
      m_session(session),
      m_parameterLists(new ParameterListsPanel(form, shop, session, this)),
      m_pluList(new PluListPanel(form, shop, session, this)) {
  ui::GoodsPage &p = m_form.goods;
  // The capture refers to the page inside m_form, not to the local reference, so it stays valid
  // after the constructor returns.
  connect(p.weighedBox, &QCheckBox::toggled, this, [&p](bool weighed) {
    p.weightUnitBox->setEnabled(weighed);
    p.pluBox->setEnabled(weighed);
  });
  m_menu = new QMenu(p.goodsList);
  m_menu->setObjectName(QStringLiteral("商品信息补全"));
  connect(m_menu->addAction(QStringLiteral("信息修改")), &QAction::triggered, this,
          &GoodsPanel::TakeRowForModification);
  m_fillEmptyAction = m_menu->addAction(QStringLiteral("信息补缺"));
  connect(m_fillEmptyAction, &QAction::triggered, this, &GoodsPanel::FillEmptyInputsFromRow);
  connect(m_menu->addAction(QStringLiteral("信息借用")), &QAction::triggered, this,
          &GoodsPanel::BorrowRow);
  connect(p.goodsList, &ui::ListView::RowRightClicked, this, &GoodsPanel::OnListRightClicked);
  // A mouse press moves the focus before the button reports it, so the barcode box's focus loss
  // has already set m_filledOnTheWayToSave. Each press takes the flag over and clears it: a press
  // released outside the button holds back no later click, because the next press overwrites
  // m_holdThisClick.
  connect(p.confirmButton, &QPushButton::pressed, this,
          [this] { m_holdThisClick = std::exchange(m_filledOnTheWayToSave, false); });
  connect(p.confirmButton, &QPushButton::clicked, this, &GoodsPanel::SaveGoods);
  connect(p.cancelButton, &QPushButton::clicked, this, &GoodsPanel::ResetGoodsForm);
  p.barcodeBox->installEventFilter(this);
}

GoodsPanel::~GoodsPanel() = default;

// Changes the mode and empties the list but leaves the inputs as they are; ResetGoodsForm is what
// clears those.
void GoodsPanel::EnterAddMode() {
  m_form.goods.goodsList->Clear();
  m_editRow = -1;
  m_form.goods.formTitleLabel->setText(QStringLiteral("新增商品信息"));
  m_form.goods.brandBox->setFocus();
}

void GoodsPanel::LoadGoodsCatalogue(ui::ListView *list) {
  // The records are added after the rows the list already has. Rows and item values are parallel
  // lists and must grow together, hence the 0 appended for each record.
  QList<QStringList> rows = list->Model()->Rows();
  QList<qint64> values = list->Model()->ItemValues();
  const store::Rows earlier = std::exchange(m_lastCatalogue, {});
  store::Rows records;
  records.reserve(earlier.size());
  m_shop.db.Each(QStringLiteral("SELECT * FROM \"商品基本信息\" ORDER BY rowid"), {},
                 [&](const store::Row &record) {
                   const qsizetype at = records.size();
                   // An unchanged record at the same position reuses the row kept from the last
                   // load, so the fresh copy of its strings can be dropped. After a deletion the
                   // later records shift and no longer compare equal; they are then kept as read,
                   // so the result is right either way.
                   records.append(at < earlier.size() && earlier[at] == record ? earlier[at]
                                                                              : record);
                   return true;
                 });
  m_lastCatalogue = records;
  m_form.statusBar->setText(QStringLiteral("商品库总记录条数：") + QString::number(records.size()));
  rows.reserve(rows.size() + records.size());
  for (const store::Row &record : records) {
    rows.append(record);
    values.append(0);
  }
  list->Model()->SetRows(std::move(rows), std::move(values));
}

void GoodsPanel::FillCategoryListBox(QListWidget *list) {
  m_parameterLists->FillCategoryListBox(list);
}

bool GoodsPanel::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_form.goods.barcodeBox && event->type() == QEvent::FocusOut) {
    // The reason tells a real departure from a popup, such as the box's own context menu, which
    // takes the focus only for a while and must not start the check.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // The focus already belongs to the widget the mouse went down on.
    const bool towardsSave = reason == Qt::MouseFocusReason &&
                             QApplication::focusWidget() == m_form.goods.confirmButton;
    // CheckEnteredBarcode stands before towardsSave because it also writes the status text and
    // fills the form, which must happen wherever the focus goes.
    if (reason != Qt::PopupFocusReason && CheckEnteredBarcode() && towardsSave) {
      m_filledOnTheWayToSave = true;
    }
  }
  // The event is passed on, so the box still handles its own loss of focus.
  return QObject::eventFilter(watched, event);
}

// Each check that fails leaves the form and the mode untouched, so the user can correct the input
// and click again. Nothing is written before SaveGoodsRecords.
void GoodsPanel::SaveGoods() {
  // The click that left the barcode box filled in texts the user has not seen yet: this click
  // shows them, the next one saves.
  if (std::exchange(m_holdThisClick, false)) {
    m_form.statusBar->setText(QStringLiteral(
        "提示：已在百万条码库中找到此条码，空白的信息已自动填写，请核对后再点击“确  定”保存。"));
    return;
  }
  if (operators::RefusedWithout(m_session, operators::Right::ChangeMasterData, m_form.statusBar)) {
    return;
  }
  const QStringList texts = FormTexts();
  const QString problem = CheckGoodsTexts(texts);
  if (!problem.isEmpty()) {
    m_form.statusBar->setText(problem);
    return;
  }
  const bool adding = m_editRow == -1;
  const GoodsIdentity *identity = adding ? nullptr : &m_editIdentity;
  const GoodsWeighing weighing = FormWeighing();
  // Checked before the duplicate question, so nobody is asked to confirm goods that would then be
  // refused.
  if (const QString refusal = CheckGoodsWeighing(m_shop.db, identity, texts[2], weighing);
      !refusal.isEmpty()) {
    m_form.statusBar->setText(refusal);
    return;
  }
  // Asked only when adding, since goods being modified would normally find their own barcode. The
  // dialog opens only if the barcode is in the catalogue.
  if (adding && CatalogueHasBarcode(m_shop.db, texts[2]) && !AskDuplicateBarcode()) {
    m_form.statusBar->setText(QStringLiteral("错误：条码已被占用。"));
    return;
  }
  // The category, unit and packing size typed here join their value lists.
  QList<QPair<int, QString>> parameterValues;
  for (const auto &[kind, k] : {QPair<int, int>{CategoryKind, 1}, QPair<int, int>{UnitKind, 5},
                                QPair<int, int>{SpecificationKind, 6}}) {
    // k counts inputs from 1, so the unit, input 5, is texts[4]. Empty texts are left out of the
    // value lists.
    if (!texts[k - 1].isEmpty()) parameterValues.append({kind, texts[k - 1]});
  }
  const QString error = SaveGoodsRecords(m_shop.db, identity, texts, parameterValues, &weighing);
  if (!error.isEmpty()) {
    // A refused PLU comes back as the message it is.
    const QString failure = QStringLiteral("错误：");
    m_form.statusBar->setText(error.startsWith(failure) ? error : failure + error);
    return;
  }
  ui::ListView *list = m_form.goods.goodsList;
  if (adding) {
    m_form.statusBar->setText(QStringLiteral("成功新增一条数据。"));
    // The fourteen texts fill the first columns; the loop pads the row with empty cells up to the
    // width of the list.
    QStringList row = texts;
    while (row.size() < list->ColumnCount()) row.append(QString());
    const int added = list->Model()->AddRow(row);
    list->scrollTo(list->Model()->index(added, 0));
  } else {
    // Looked up once before the loop, because overwriting the barcode or name cell would stop the
    // row from matching m_editIdentity. If the list no longer shows the goods, -1 skips the
    // update; the database is already saved.
    const int row = RowBeingModified();
    for (int k = 1; k <= GoodsFormTextCount && row >= 0; ++k) {
      list->Model()->SetCell(row, k - 1, texts[k - 1]);
    }
  }
  ResetGoodsForm();
  m_form.goods.brandBox->setFocus();
}

void GoodsPanel::ResetGoodsForm() {
  for (int k = 1; k <= GoodsFormTextCount; ++k) SetInputText(k, QString());
  SetWeighing({});
  // From here the next save adds a record. m_editIdentity keeps its old value, which SaveGoods
  // ignores while this is -1.
  m_editRow = -1;
  m_form.goods.formTitleLabel->setText(QStringLiteral("新增商品信息"));
  m_form.statusBar->setText(QString());
}

bool GoodsPanel::AskDuplicateBarcode() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("条码重复"),
                  QStringLiteral("条码已被使用，点击“确定”创建一项重复条码的商品，点击“取消”返回更改。"),
                  QMessageBox::Ok | QMessageBox::Cancel, m_form.window);
  // Enter on the open dialog therefore cancels; a duplicate has to be chosen deliberately.
  box.setDefaultButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}

// Returns true only if the lookup changed the form, which is what makes the event filter hold back
// a save. It searches the rows of the list, whereas SaveGoods asks the database.
bool GoodsPanel::CheckEnteredBarcode() {
  const QString barcode = m_form.goods.barcodeBox->text();
  if (barcode.isEmpty()) return false;
  for (const QStringList &row : m_form.goods.goodsList->Model()->Rows()) {
    if (row.value(2) == barcode) {
      ui::SetTextColour(m_form.statusBar, QColor(255, 0, 0));
      m_form.statusBar->setText(QStringLiteral("提示：当前正在录入的条码已存在。"));
      return false;
    }
  }
  return ReportBarcodeNotListed(barcode);
}

bool GoodsPanel::ReportBarcodeNotListed(const QString &barcode) {
  ui::SetTextColour(m_form.statusBar, QColor(255, 255, 255));
  // The texts are compared because a hit may fill in nothing: with every input already filled, the
  // lookup succeeds, the texts are equal, and false lets the first click save.
  const QStringList before = FormTexts();
  if (m_libraryLookup && m_libraryLookup(barcode)) {
    m_form.statusBar->setText(
        QStringLiteral("提示：已在百万条码库中找到此条码，空白的信息已自动填写。"));
    return FormTexts() != before;
  }
  m_form.statusBar->setText(
      QStringLiteral("提示：此条码信息不存在，您可以尝试在百万条码库中查找。"));
  return false;
}

void GoodsPanel::OnListRightClicked(int, const QPoint &globalPos) {
  // Filling gaps is offered only while a row is being modified.
  m_fillEmptyAction->setEnabled(m_editRow != -1);
  m_menu->exec(globalPos);
}

void GoodsPanel::TakeRowForModification() {
  m_editRow = m_form.goods.goodsList->CurrentRow();
  const QStringList row = SelectedRow();
  for (int k = 1; k <= GoodsFormTextCount; ++k) SetInputText(k, row.value(k - 1));
  SetWeighing(WeighingOfGoods(m_shop.db, row.value(2)));
  m_form.goods.formTitleLabel->setText(QStringLiteral("补全商品信息"));
  // Taken from the list row and not from the inputs, which the user is about to change; the save
  // needs the old values to find the record.
  m_editIdentity = IdentityOfRow(row);
}

void GoodsPanel::FillEmptyInputsFromRow() {
  const QStringList row = SelectedRow();
  for (int k = 1; k <= GoodsFormTextCount; ++k) {
    if (k == 4) continue;  // the name is never borrowed into a half-filled form
    if (InputText(k).isEmpty()) SetInputText(k, row.value(k - 1));
  }
}

void GoodsPanel::BorrowRow() {
  const QStringList row = SelectedRow();
  // The mode does not change: when adding, the copy becomes a new record; when modifying, it is
  // written over the goods taken earlier. The focus then goes to the barcode, which was copied
  // too.
  for (int k = 1; k <= GoodsFormTextCount; ++k) SetInputText(k, row.value(k - 1));
  m_form.goods.barcodeBox->setFocus();
}

int GoodsPanel::RowBeingModified() const {
  const ui::ListModel *model = m_form.goods.goodsList->Model();
  // The remembered row is tried first, so that among rows with equal identity the one taken is
  // preferred. If the list has changed order since, the search below finds the goods at their new
  // place. m_editRow must not be -1 here.
  if (m_editRow < model->RowCount() && IdentityOfRow(model->Row(m_editRow)) == m_editIdentity) {
    return m_editRow;
  }
  for (int row = 0; row < model->RowCount(); ++row) {
    if (IdentityOfRow(model->Row(row)) == m_editIdentity) return row;
  }
  return -1;
}

QStringList GoodsPanel::SelectedRow() const {
  const ui::ListView *list = m_form.goods.goodsList;
  return list->Model()->Row(list->CurrentRow());
}

namespace {

// Input k (1-based) of the goods form, in catalogue column order.
QWidget *Input(const ui::GoodsPage &p, int k) {
  // The order decides which column each text is saved to, and k must lie between 1 and 14, as
  // nothing checks it.
  QWidget *inputs[] = {p.categoryBox,    p.brandBox,         p.barcodeBox,      p.goodsNameBox,
                       p.unitBox,        p.specificationBox, p.makerBox,        p.originBox,
                       p.shelfLifeBox,   p.cautionsBox,      p.keyIndicatorBox, p.indicatorBox,
                       p.ingredientsBox, p.makerTelephoneBox};
  return inputs[k - 1];
}

}  // namespace

QString GoodsPanel::InputText(int k) const {
  QWidget *input = Input(m_form.goods, k);
  if (auto *combo = qobject_cast<QComboBox *>(input)) return combo->currentText();
  // An input that is not a combo box must be a QLineEdit, since this cast is unchecked.
  return static_cast<QLineEdit *>(input)->text();
}

void GoodsPanel::SetInputText(int k, const QString &text) {
  QWidget *input = Input(m_form.goods, k);
  if (auto *combo = qobject_cast<QComboBox *>(input)) {
    // Sets free text without adding it to the box's items, so a value not yet in the list can be
    // shown.
    combo->setEditText(text);
  } else {
    static_cast<QLineEdit *>(input)->setText(text);
  }
}

GoodsWeighing GoodsPanel::FormWeighing() const {
  const ui::GoodsPage &p = m_form.goods;
  return {p.weighedBox->isChecked(), weighed::ReadUnit(p.weightUnitBox->currentText()),
          p.pluBox->text()};
}

void GoodsPanel::SetWeighing(const GoodsWeighing &weighing) {
  ui::GoodsPage &p = m_form.goods;
  // A change of this state fires toggled, which enables or disables the unit and PLU boxes.
  p.weighedBox->setChecked(weighing.weighed);
  p.weightUnitBox->setCurrentText(weighed::UnitText(weighing.unit));
  p.pluBox->setText(weighing.pluText);
}

QStringList GoodsPanel::FormTexts() const {
  QStringList texts;
  // Input k ends up at index k - 1, the numbering CheckGoodsTexts and SaveGoodsRecords rely on.
  for (int k = 1; k <= GoodsFormTextCount; ++k) texts.append(InputText(k));
  return texts;
}

}  // namespace masterdata
