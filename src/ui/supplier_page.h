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
  QWidget *图片框17 = nullptr;
  QLabel *标签26 = nullptr;  // "新增供货商信息" / "修改供货商信息"
  QLineEdit *添加供货商编辑框1 = nullptr;  // 名称
  QLineEdit *添加供货商编辑框2 = nullptr;  // 地址
  QLineEdit *添加供货商编辑框3 = nullptr;  // 法定代表人
  QLineEdit *添加供货商编辑框4 = nullptr;  // 营业执照号
  QLineEdit *添加供货商编辑框5 = nullptr;  // 食品流通许可证号
  QLineEdit *添加供货商编辑框6 = nullptr;  // 电话
  QPlainTextEdit *添加供货商编辑框7 = nullptr;  // 主业务, several lines
  QPushButton *申请按钮8 = nullptr;  // "确  定"
  QPushButton *申请按钮5 = nullptr;  // "取  消"
  ListView *超表5 = nullptr;
};

void BuildSupplierPage(QWidget *page, SupplierPage &p);

}  // namespace ui
