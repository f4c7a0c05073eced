/*
 * Finds message handlers by walking a class's map and then its bases' maps, and hands routed
 * commands to the first row that matches.
 */
#include "platform/cmd_target.h"

const CMessageMap& CCmdTarget::ClassMessageMap() {
    static const CMessageMap map{nullptr, {}};
    return map;
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, int code, UINT id) const {
    // Derived maps are searched first, so a derived row for the same message, code and id hides a
    // base row; the root map's null base ends the walk.
    for (const CMessageMap* map = &GetMessageMap(); map; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.message == message && entry.code == code && id >= entry.firstId && id <= entry.lastId)
                return &entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
    const MessageMapEntry* entry = FindMessageEntry(WM_COMMAND, nCode, nID);
    if (!entry)
        return FALSE;
    entry->call(*this, MessageArgs{nID, 0, 0, pExtra});
    return TRUE;
}
