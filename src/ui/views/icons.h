#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace qq {

// The line icons of the interface, one per thing they show.
enum class Icon {
  Check,
  ClipboardCheck,
  ClipboardArrow,
  Clipboard,
  CreditCard,
  Download,
  EyeOff,
  FileUp,
  FileAlert,
  Files,
  Key,
  Languages,
  Layers,
  Lock,
  Mail,
  Message,
  Network,
  Pencil,
  Play,
  Plus,
  RotateCcw,
  Scan,
  Search,
  Settings,
  ShieldCheck,
  Sparkles,
  Trash,
  AlertTriangle,
  User,
  Cross,
};

// The drawing in one colour at `size` logical pixels, sharp on high-density screens.
QPixmap iconPixmap(Icon icon, const QColor& colour, int size, qreal devicePixelRatio = 2.0);
// The same as an icon whose disabled look is the colour at 48 % opacity.
QIcon lineIcon(Icon icon, const QColor& colour, int size);

}  // namespace qq
