/*
 * Routes "tel" links to the slot named "open" for as long as the object lives.
 */
#include "support/app/telephone_links.h"

#include <QDesktopServices>

namespace oralnest::test {

TelephoneLinks::TelephoneLinks() {
    QDesktopServices::setUrlHandler("tel", this, "open");
}

TelephoneLinks::~TelephoneLinks() {
    QDesktopServices::unsetUrlHandler("tel");
}

} // namespace oralnest::test
