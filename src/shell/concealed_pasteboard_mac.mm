#include "shell/concealed_clipboard.h"

#import <AppKit/AppKit.h>

namespace qq {

void conceal_pasteboard_item() {
  NSPasteboard* pasteboard = [NSPasteboard generalPasteboard];
  NSString* concealed = @"org.nspasteboard.ConcealedType";
  [pasteboard addTypes:@[ concealed ] owner:nil];
  [pasteboard setData:[NSData data] forType:concealed];
}

}  // namespace qq
