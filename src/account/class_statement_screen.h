#pragma once

#include "account/policy_page.h"

namespace oralnest {

/// How to join a class: a page of the product's site, registered with the navigator although no screen
/// leads to it.
class ClassStatementScreen : public PolicyPage {
public:
    static inline const QString NAME = QStringLiteral("classStatementScreen");
    static inline const QString TITLE = QStringLiteral("如何加入班级");

    ClassStatementScreen();
};

} // namespace oralnest
