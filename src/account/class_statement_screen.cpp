/*
 * Gives PolicyPage the title, the configured address and the screen to return to.
 */
#include "account/class_statement_screen.h"

#include "platform/system/settings.h"

namespace oralnest {

ClassStatementScreen::ClassStatementScreen()
    : PolicyPage(TITLE, Settings::current().classStatementPage, QStringLiteral("classScreen")) {}

} // namespace oralnest
