#pragma once

#include "engine/records_json.h"
#include "engine/reply_restore.h"

namespace qq {

// The report of a restore, safe to share: placeholders and the forms found, never a value.
//   {"restored": [{"placeholder": "[EMAIL_1]", "exact": 2, "variants": ["[email_1]"]}],
//    "unknown": ["[EMAIL_9]"], "ambiguous": ["[EMAIL 1]"], "unmentioned": ["[PHONE_1]"]}
// "exact" counts the placeholder as written; "variants" lists each altered form once.
Json replyReportJson(const ReplyRestore& restore);

}  // namespace qq
