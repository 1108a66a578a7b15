/*
 * Starts the replay button hidden and reveals it when a finished recording carries the id of its
 * own question; recordings of other questions pass by.
 */
#include "workbook/user_play_item.h"

#include "base/unit_message.h"
#include "shell/texture_manager.h"
#include "workbook/read_aloud_command.h"

namespace oralnest::workbook {

UserPlayItem::UserPlayItem() : PlayItem(ID, TextureManager::PLAY_ORIGINAL) {
    init();
    UnitMessage::dispatch().addEventListener(ReadAloudCommand::END_RECORD, *this,
                                             [this](const QuestionPtr& question) {
                                                 if (question && vo && question->id == vo->id)
                                                     showPlay();
                                             });
}

void UserPlayItem::destory() {
    // Cancelled first, so that END_RECORD cannot show the button while it is being taken down.
    cancelAll();
    PlayItem::destory();
}

} // namespace oralnest::workbook
