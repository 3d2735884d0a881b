#include "forms/panel_size.h"

PanelSize panelSize(const FileKind& kind) {
  const KindVariant v = kind.variant;
  switch (kind.family) {
    case KindFamily::Levelling:
      return v == KindVariant::Short ? PanelSize{58, 5} : PanelSize{72, 13};
    case KindFamily::Geometric:
      if (v == KindVariant::Short) return {70, 1};
      if (v == KindVariant::Medium) return {70, 7};
      return {70, 0};
    case KindFamily::Regularize:
      if (v == KindVariant::Short) return {72, 6};
      if (v == KindVariant::Long) return {72, 10};
      return {72, 0};
    // The long longitudinal panel has a title and four value lines: it gets a
    // fifth inner row so that its last line does not land on the bottom border.
    case KindFamily::Longitudinal:
      return v == KindVariant::Long ? PanelSize{54, 5} : PanelSize{54, 4};
    case KindFamily::Structural:
      return {54, 6};
    case KindFamily::None:
      break;
  }
  return {};
}
