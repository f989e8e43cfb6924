#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include "operators/session.h"
#include "promotions/counter_pricing.h"
#include "promotions/promotion.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace promotions {

// The promotion page (content page 11): the form sets up a promotion or changes the one
// taken from the list; the list's menu stops one or takes it into the form. It also keeps
// the promotions the counter prices with, read again when one is saved or stopped and
// whenever the minute turns.
class PromotionPanel : public QObject {
  Q_OBJECT
 public:
  PromotionPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                 QObject *parent = nullptr);

  CounterPricing &Pricing() { return m_pricing; }

  // Entering the page: a new, empty form and the list filled.
  void EnterPromotionPage();
  void LoadPromotions();
  // Reads the promotions in force now into Pricing(), then tells the counter.
  void RefreshPricing();

 signals:
  // The counter's promotions were read again: the open sale is priced again.
  void PricingRefreshed();

 private:
  // Connects to the promotion page's controls, once that page is built.
  void Wire();
  void SavePromotionForm();  // "确  定"
  void CancelEditing();      // "取  消"
  void ShowTermsOfKind();
  void ShowGoodsOfScope();
  void SearchGoods(const QString &text);
  void AddSearchedGoods();
  void OnListRightClicked(int row, const QPoint &globalPos);
  void StopListed(qint64 rowid);
  void TakeIntoForm(qint64 rowid);
  void SetEditMode(qint64 rowid);  // 0: a new promotion
  Promotion FormPromotion() const;
  void ClearForm();
  void ArmMinuteTimer();
  void SetStatus(const QString &text);
  void ShowFailure(const QString &reason);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  CounterPricing m_pricing;
  QTimer m_minuteTimer;
  qint64 m_editRowid = 0;
  bool m_editStopped = false;  // the promotion being changed was stopped, and stays so
};

}  // namespace promotions
