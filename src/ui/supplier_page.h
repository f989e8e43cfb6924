#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 1: the supplier form left, the supplier list right.
struct SupplierPage {
  QWidget *page = nullptr;
  QWidget *supplierForm = nullptr;
  QLabel *formTitleLabel = nullptr;  // "新增供货商信息" / "修改供货商信息"
  QLineEdit *nameBox = nullptr;
  QLineEdit *addressBox = nullptr;
  QLineEdit *legalRepresentativeBox = nullptr;  // 法定代表人
  QLineEdit *businessLicenceBox = nullptr;      // 营业执照号
  QLineEdit *foodLicenceBox = nullptr;          // 食品流通许可证号
  QLineEdit *telephoneBox = nullptr;
  QPlainTextEdit *mainBusinessBox = nullptr;  // 主业务, several lines
  QPushButton *confirmButton = nullptr;
  QPushButton *cancelButton = nullptr;
  ListView *supplierList = nullptr;
};

void BuildSupplierPage(QWidget *page, SupplierPage &p);

}  // namespace ui
