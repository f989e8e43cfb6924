/*
 * Runs the promotion page and keeps the counter's promotion prices current. The form is a draft:
 * FormPromotion turns it into a Promotion, SavePromotionForm stores it, and m_editRowid tells
 * whether that is a new record (0) or the one TakeIntoForm loaded. After a save or a stop the list
 * is read again and RefreshPricing updates m_pricing, then emits PricingRefreshed. The same
 * refresh runs each minute from a timer started in the constructor, which does not wait for the
 * page; Wire connects the controls once they are built.
 */
#include "promotions/promotion_panel.h"

#include <QMenu>
#include <QStandardItemModel>

#include "discounts/discount_terms.h"
#include "masterdata/parameter_lists.h"
#include "operators/rights_panel.h"
#include "promotions/promotion_list.h"
#include "promotions/promotion_records.h"
#include "purchasing/quick_search.h"
#include "store/clock.h"

namespace promotions {

namespace {

// The scope box's items, in order, and what each is stored as.
const QStringList ScopeOfItem = {ChosenGoods, WholeCategory, WholeShop};
// Must stay the position of WholeShop in ScopeOfItem, and both must follow the order of the items
// in scopeBox.
constexpr int WholeShopItem = 2;

// The search list's entries: barcode, two blanks, name, two blanks, packing size.
QString BarcodeOfHit(const QString &line) { return line.section(QStringLiteral("  "), 0, 0); }

}  // namespace

PromotionPanel::PromotionPanel(ui::MainForm &form, store::Shop &shop,
                               const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session), m_pricing(shop.db) {
  // The counter prices with the promotions from the start; the page's controls are wired
  // once the page has been built.
  ui::WhenBuilt(m_form.lazyPages, ui::PromotionPageIndex, [this] { Wire(); });
  // Single shot, because the wait is worked out anew for each minute; a fixed 60-second interval
  // would keep whatever offset it started with.
  m_minuteTimer.setSingleShot(true);
  connect(&m_minuteTimer, &QTimer::timeout, this, [this] {
    RefreshPricing();
    // Armed again even after a failed read, since RefreshPricing catches the database error
    // itself.
    ArmMinuteTimer();
  });
  ArmMinuteTimer();
  // Read directly rather than through RefreshPricing: a failure at the start is shown, and no
  // signal is needed while nobody outside can be connected yet. The timer tries again at the next
  // minute.
  try {
    m_pricing.Refresh(store::Now());
  } catch (const store::DbError &e) {
    ShowFailure(e.message());
  }
}

void PromotionPanel::Wire() {
  ui::PromotionPage &p = m_form.promotion;
  // One width per title of PromotionListTitles, in the same order. The loop uses the number of
  // columns added so far as the index, so a new title needs a width here too.
  const int widths[] = {110, 45, 90, 55, 170, 160};
  QList<QPair<QString, int>> columns;
  for (const QString &title : PromotionListTitles()) columns.append({title, widths[columns.size()]});
  p.promotionList->SetColumns(columns);
  connect(p.confirmButton, &QPushButton::clicked, this, &PromotionPanel::SavePromotionForm);
  connect(p.cancelButton, &QPushButton::clicked, this, &PromotionPanel::CancelEditing);
  connect(p.kindBox, &QComboBox::currentIndexChanged, this, &PromotionPanel::ShowTermsOfKind);
  connect(p.scopeBox, &QComboBox::currentIndexChanged, this, &PromotionPanel::ShowGoodsOfScope);
  connect(p.goodsSearchBox, &QLineEdit::textChanged, this, &PromotionPanel::SearchGoods);
  connect(p.goodsSearchResults, &QListWidget::itemClicked, this, &PromotionPanel::AddSearchedGoods);
  connect(p.hoursCheck, &QCheckBox::toggled, this, [this](bool on) {
    m_form.promotion.fromTimeBox->setEnabled(on);
    m_form.promotion.toTimeBox->setEnabled(on);
  });
  connect(p.promotionList, &ui::ListView::RowRightClicked, this,
          &PromotionPanel::OnListRightClicked);
  // Done after the connections, so the fields start from the same state that a save or a cancel
  // leaves behind.
  ClearForm();
  SetEditMode(0);
}

void PromotionPanel::SetStatus(const QString &text) { m_form.statusBar->setText(text); }

void PromotionPanel::ShowFailure(const QString &reason) {
  SetStatus(QStringLiteral("错误：") + reason);
}

void PromotionPanel::ArmMinuteTimer() {
  // Just after the next minute begins, so a promotion starting or ending on the minute is
  // already (or no longer) in force when read.
  const QTime now = QTime::currentTime();
  // At 10:15:42.300 this is 18 × 1000 − 300 + 50 = 17750 ms, which ends at 10:16:00.050.
  const int toNextMinute = (60 - now.second()) * 1000 - now.msec() + 50;
  m_minuteTimer.start(toNextMinute);
}

void PromotionPanel::RefreshPricing() {
  try {
    m_pricing.Refresh(store::Now());
  } catch (const store::DbError &) {
    // The counter keeps the promotions it has; checkout reads them again and says why
    // when it cannot.
    return;
  }
  // Sent only after a successful read, so listeners reprice with promotions that have really been
  // read again.
  emit PricingRefreshed();
}

void PromotionPanel::EnterPromotionPage() {
  ui::PromotionPage &p = m_form.promotion;
  // Clearing the box would lose the category of a half-filled form, so its text is kept and put
  // back after the refill.
  const QString category = p.categoryBox->currentText();
  p.categoryBox->clear();
  try {
    p.categoryBox->addItems(masterdata::ParameterValues(m_shop.db, masterdata::CategoryKind));
  } catch (const store::DbError &e) {
    ShowFailure(e.message());
  }
  p.categoryBox->setCurrentText(category);
  LoadPromotions();
  p.nameBox->setFocus();
}

void PromotionPanel::LoadPromotions() {
  ui::PromotionPage &p = m_form.promotion;
  QList<QStringList> rows;
  QList<qint64> rowids;
  // One moment for the whole list, so two rows cannot be judged on different sides of a minute or
  // of midnight.
  const QDateTime now = store::Now();
  try {
    for (const Promotion &promotion : ReadPromotions(m_shop.db)) {
      rows.append(PromotionListCells(promotion, now));
      rowids.append(promotion.rowid);
    }
  } catch (const store::DbError &e) {
    ShowFailure(e.message());
  }
  // Rows and rowids run in parallel; the right-click menu finds the promotion by the rowid at its
  // row. When the read fails the list becomes empty instead of keeping old rows.
  p.promotionList->Model()->SetRows(std::move(rows), std::move(rowids));
}

void PromotionPanel::ShowTermsOfKind() {
  ui::PromotionPage &p = m_form.promotion;
  const QString kind = p.kindBox->currentText();
  struct Terms {
    QString caption;
    QString unit;
    QString hint;
  };
  // The terms of 打折 are the starting value; the other three kinds replace them below.
  Terms terms{QStringLiteral("减免比例："), QStringLiteral("%"), QStringLiteral("1-99，或 9折、9.5折")};
  if (kind == SpecialPrice) terms = {QStringLiteral("特价金额："), QStringLiteral("元"), QString()};
  if (kind == SpendAndSave) terms = {QStringLiteral("满："), QStringLiteral("元"), QString()};
  if (kind == BuyNGetOne) terms = {QStringLiteral("买："), QStringLiteral("件送1件"), QString()};
  p.valueCaption->setText(terms.caption);
  p.valueUnit->setText(terms.unit);
  p.valueBox->setPlaceholderText(terms.hint);
  const bool spend = kind == SpendAndSave;
  p.savingCaption->setVisible(spend);
  p.savingBox->setVisible(spend);
  p.savingUnit->setVisible(spend);
  // The whole shop is a choice for 满减 only.
  auto *model = qobject_cast<QStandardItemModel *>(p.scopeBox->model());
  if (model != nullptr) model->item(WholeShopItem)->setEnabled(spend);
  // The whole-shop item may still be selected from 满减 when the kind changes. Disabling an item
  // does not deselect it, so the choice moves to the first item, and the index change makes
  // ShowGoodsOfScope run.
  if (!spend && p.scopeBox->currentIndex() == WholeShopItem) p.scopeBox->setCurrentIndex(0);
}

void PromotionPanel::ShowGoodsOfScope() {
  ui::PromotionPage &p = m_form.promotion;
  const QString scope = ScopeOfItem.value(p.scopeBox->currentIndex());
  p.goodsBox->setVisible(scope == ChosenGoods);
  p.categoryBox->setVisible(scope == WholeCategory);
  p.goodsCaption->setVisible(scope != WholeShop);
  const bool search = scope == ChosenGoods;
  p.goodsSearchCaption->setVisible(search);
  p.goodsSearchBox->setVisible(search);
  p.goodsSearchResults->setVisible(search);
}

void PromotionPanel::SearchGoods(const QString &text) {
  QListWidget *list = m_form.promotion.goodsSearchResults;
  // Cleared before the test for blank text, so emptying the search box also empties the results.
  list->clear();
  if (text.trimmed().isEmpty()) return;
  try {
    const purchasing::QuickSearchResult found = purchasing::QuickSearch(m_shop.db, text.trimmed());
    for (const purchasing::QuickSearchHit &hit : found.hits) list->addItem(hit.Line());
    if (found.more) list->addItem(purchasing::QuickSearchMoreLine);
  } catch (const store::DbError &e) {
    ShowFailure(e.message());
  }
}

void PromotionPanel::AddSearchedGoods() {
  ui::PromotionPage &p = m_form.promotion;
  const QList<QListWidgetItem *> picked = p.goodsSearchResults->selectedItems();
  // The line saying that there are more hits sits in the list like a hit but carries no barcode,
  // so a click on it is ignored.
  if (picked.isEmpty() || picked.first()->text() == purchasing::QuickSearchMoreLine) return;
  const QString barcode = BarcodeOfHit(picked.first()->text());
  QStringList barcodes = SplitBarcodes(p.goodsBox->text());
  if (!barcode.isEmpty() && !barcodes.contains(barcode)) barcodes.append(barcode);
  // The box is rewritten with plain commas: "690，691" and a click on 692 give "690,691,692".
  // Clicking goods already listed adds nothing.
  p.goodsBox->setText(barcodes.join(QStringLiteral(",")));
}

// Reads the form without judging it; SavePromotion gives the reason when the entries cannot be
// stored. Only the fields that belong to the chosen kind and scope are taken, so text left in a
// hidden box, such as a saving typed before switching from 满减 to 特价, does not reach the record.
Promotion PromotionPanel::FormPromotion() const {
  const ui::PromotionPage &p = m_form.promotion;
  Promotion promotion;
  promotion.rowid = m_editRowid;
  promotion.name = p.nameBox->text().trimmed();
  promotion.kind = p.kindBox->currentText();
  promotion.scope = ScopeOfItem.value(p.scopeBox->currentIndex());
  if (promotion.scope == ChosenGoods) promotion.barcodes = SplitBarcodes(p.goodsBox->text());
  if (promotion.scope == WholeCategory) promotion.category = p.categoryBox->currentText().trimmed();
  // Only 打折 may be typed in two ways, as a percentage or in 折, and is converted to a percentage
  // off; the other kinds keep the trimmed text.
  promotion.value = promotion.kind == PercentOff ? discounts::PercentOffOfTyped(p.valueBox->text())
                                                 : p.valueBox->text().trimmed();
  if (promotion.kind == SpendAndSave) promotion.saving = p.savingBox->text().trimmed();
  promotion.start = p.startDateBox->date();
  promotion.end = p.endDateBox->date();
  // Without the tick both times stay invalid, which HasHours reads as all day, whatever the
  // disabled boxes show.
  if (p.hoursCheck->isChecked()) {
    promotion.fromTime = p.fromTimeBox->time();
    promotion.toTime = p.toTimeBox->time();
  }
  promotion.withMemberPrice = p.withMemberCheck->isChecked();
  // Carries the stop through an edit: correcting the name of a stopped promotion does not start it
  // again.
  promotion.stopped = m_editStopped;
  promotion.operatorName = m_session.OperatorName();
  promotion.created = store::Now();
  return promotion;
}

void PromotionPanel::SavePromotionForm() {
  SetStatus(QString());
  // Promotions set the prices at the counter: the owner's right, as price adjustments.
  if (operators::RefusedWithout(m_session, operators::Right::AdjustPrices, m_form.statusBar)) {
    return;
  }
  const Promotion promotion = FormPromotion();
  const QString failure = SavePromotion(m_shop.db, promotion);
  if (!failure.isEmpty()) {
    // Nothing was stored: the form keeps its entries to be corrected.
    ShowFailure(failure);
    return;
  }
  // The wording depends on m_editRowid, so it is chosen before SetEditMode(0) resets it.
  SetStatus(m_editRowid == 0 ? QStringLiteral("提示：活动“%1”已保存。").arg(promotion.name)
                             : QStringLiteral("提示：活动“%1”已修改。").arg(promotion.name));
  ClearForm();
  SetEditMode(0);
  LoadPromotions();
  // Brings the change to the counter at once instead of at the next minute.
  RefreshPricing();
}

void PromotionPanel::CancelEditing() {
  ClearForm();
  SetEditMode(0);
}

// Resets the fields only; m_editRowid stays as it is, so callers follow up with SetEditMode, or
// the next save would go to the promotion edited before.
void PromotionPanel::ClearForm() {
  ui::PromotionPage &p = m_form.promotion;
  for (QLineEdit *box : {p.nameBox, p.valueBox, p.savingBox, p.goodsBox, p.goodsSearchBox}) {
    box->clear();
  }
  p.goodsSearchResults->clear();
  p.kindBox->setCurrentIndex(0);
  p.scopeBox->setCurrentIndex(0);
  p.categoryBox->setCurrentText(QString());
  const QDate today = store::Now().date();
  p.startDateBox->setDate(today);
  p.endDateBox->setDate(today);
  p.hoursCheck->setChecked(false);
  // toggled is emitted only when the tick changes, so a box that was already unticked would not
  // disable these by itself.
  p.fromTimeBox->setEnabled(false);
  p.toTimeBox->setEnabled(false);
  p.fromTimeBox->setTime(QTime(8, 0));
  p.toTimeBox->setTime(QTime(22, 0));
  p.withMemberCheck->setChecked(false);
  // Called directly for the same reason: setting a combo box to the index it already has emits no
  // signal, and captions and visible fields must fit the first kind and scope even then.
  ShowTermsOfKind();
  ShowGoodsOfScope();
}

// rowid 0 means a new promotion, which cannot be stopped yet, so the flag is cleared. For a stored
// one the caller sets m_editStopped from the record.
void PromotionPanel::SetEditMode(qint64 rowid) {
  m_editRowid = rowid;
  if (rowid == 0) m_editStopped = false;
  m_form.promotion.formTitleLabel->setText(rowid == 0 ? QStringLiteral("新建活动")
                                                      : QStringLiteral("修改活动"));
}

void PromotionPanel::OnListRightClicked(int row, const QPoint &globalPos) {
  ui::ListView *list = m_form.promotion.promotionList;
  if (row < 0) return;
  // Taken before the menu opens, so the action applies to the promotion that was clicked.
  const qint64 rowid = list->Model()->ItemValue(row);
  QMenu menu(list);
  menu.setObjectName(QStringLiteral("活动"));
  QAction *stop = menu.addAction(QStringLiteral("停止"));
  QAction *change = menu.addAction(QStringLiteral("修改"));
  const QString state = list->Model()->Cell(row, StateColumn);
  // Judged by the state shown in the list, which is as of its last loading.
  stop->setEnabled(state != Stopped && state != Ended);
  QAction *chosen = menu.exec(globalPos);
  // Closing the menu without a choice gives null, which matches neither action.
  if (chosen == stop) StopListed(rowid);
  if (chosen == change) TakeIntoForm(rowid);
}

void PromotionPanel::StopListed(qint64 rowid) {
  SetStatus(QString());
  if (operators::RefusedWithout(m_session, operators::Right::AdjustPrices, m_form.statusBar)) {
    return;
  }
  const QString failure = StopPromotion(m_shop.db, rowid);
  if (!failure.isEmpty()) return ShowFailure(failure);
  SetStatus(QStringLiteral("提示：活动已停止。"));
  // The form may hold this very promotion, loaded while it was running; without this, saving the
  // form would write it back as not stopped.
  if (m_editRowid == rowid) m_editStopped = true;
  LoadPromotions();
  RefreshPricing();
}

void PromotionPanel::TakeIntoForm(qint64 rowid) {
  std::optional<Promotion> promotion;
  try {
    // Read anew by rowid, because the list holds display texts only and the record may have
    // changed since it was loaded.
    promotion = ReadPromotion(m_shop.db, rowid);
  } catch (const store::DbError &e) {
    return ShowFailure(e.message());
  }
  if (!promotion) return ShowFailure(QStringLiteral("这个活动已被删除。"));
  // Only after a successful read, so a failure leaves the current entries alone. It also removes
  // what the record does not set, such as the search text.
  ClearForm();
  ui::PromotionPage &p = m_form.promotion;
  p.nameBox->setText(promotion->name);
  p.kindBox->setCurrentText(promotion->kind);
  // A stored scope that is not in the list gives −1, which becomes the first item.
  p.scopeBox->setCurrentIndex(qMax(0, ScopeOfItem.indexOf(promotion->scope)));
  p.goodsBox->setText(promotion->barcodes.join(QStringLiteral(",")));
  p.categoryBox->setCurrentText(promotion->category);
  p.valueBox->setText(promotion->value);
  p.savingBox->setText(promotion->saving);
  p.startDateBox->setDate(promotion->start);
  p.endDateBox->setDate(promotion->end);
  // Ticking the box enables the time boxes through toggled. Without hours they stay disabled at
  // the 08:00 and 22:00 set by ClearForm.
  p.hoursCheck->setChecked(promotion->HasHours());
  if (promotion->HasHours()) {
    p.fromTimeBox->setTime(promotion->fromTime);
    p.toTimeBox->setTime(promotion->toTime);
  }
  p.withMemberCheck->setChecked(promotion->withMemberPrice);
  // From here a save changes this record instead of adding one.
  SetEditMode(rowid);
  m_editStopped = promotion->stopped;
  p.nameBox->setFocus();
}

}  // namespace promotions
