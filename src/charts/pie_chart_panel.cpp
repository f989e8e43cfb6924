#include "charts/pie_chart_panel.h"

namespace charts {

PieChartPanel::PieChartPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

}  // namespace charts
