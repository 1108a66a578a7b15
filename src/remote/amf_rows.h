#pragma once

#include "platform/net/amf/amf_value.h"
#include "records/row.h"

#include <QVariant>

namespace oralnest {

/// Between the gateway's values and the rows of the tables. Whole numbers of any size come back as integers,
/// however the server typed them; members keep their order.
class AmfRows {
public:
    static AmfValue toAmf(const QVariant& value);
    static AmfValue toAmf(const Row& row);
    static AmfValue toAmf(const Rows& rows);

    static QVariant toVariant(const AmfValue& value);
    /// The members of an object as a row; an empty row for anything else.
    static Row toRow(const AmfValue& object);
    /// The objects of a list as rows; none when it is no list. A row with a text of more than
    /// `LONGEST_TEXT` characters is left out, and so is one that `keep`, when given, turns down.
    static Rows toRows(const AmfValue& list, const std::function<bool(const AmfValue& item)>& keep = {});

    /// Characters of a text of a server row. The longest text of a real row is a lesson's name, of some
    /// dozens of characters; a server gone wrong must not fill the pupil's tables with more.
    static constexpr qsizetype LONGEST_TEXT = 1000;

    AmfRows() = delete;
};

} // namespace oralnest
