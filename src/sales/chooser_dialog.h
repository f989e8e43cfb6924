#pragma once

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <functional>

#include "store/shop.h"
#include "ui/list_view.h"

namespace sales {

// The short alert that calls the cashier to the chooser. Plays in the background; a missing
// or unplayable file stays silent. The player comes from its own module, loaded on the first
// alert (sales/alert_sound_loader.h).
class AlertSound : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  void Play(const QString &path);

 private:
  QObject *m_player = nullptr;
  bool m_loadTried = false;
};

// The window that lists the goods sharing one barcode and lets the cashier pick one.
class ChooserDialog : public QDialog {
  Q_OBJECT
 public:
  // lookupResult: the SaleLineText members of the lookup, each followed by RecordSeparator.
  // addSaleLine receives the chosen member.
  ChooserDialog(const QString &lookupResult, store::Shop &shop, AlertSound &sound,
                std::function<void(const QString &)> addSaleLine, QWidget *parent = nullptr);

  void done(int result) override;

 private:
  void Choose();

  store::Shop &m_shop;
  QStringList m_members;
  std::function<void(const QString &)> m_addSaleLine;
  ui::ListView *m_list;
  QPushButton *m_choose;
};

}  // namespace sales
