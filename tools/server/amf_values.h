#pragma once

#include "platform/net/amf/amf_value.h"

#include <QVariant>

namespace oralnest::server {

/// The gateway's services work on Qt's variants; these convert at the envelope.
QVariant toVariant(const AmfValue& value);
AmfValue toAmf(const QVariant& value);

} // namespace oralnest::server
