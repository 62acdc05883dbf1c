#pragma once
// The items of cmbCompoResp: an empty item, then the operator's own sites
// that use the occasional site `sede`, by component number, each as
// "nnn - name - type - address" (VoceCompoResp). A site below 1000 is no
// occasional site and gives the empty item alone. A component number wider
// than three places raises error 5.
#include <QStringList>

#include "platform/db/Db.h"

QStringList VociCompoResp(db::Connection& c, long sede);
