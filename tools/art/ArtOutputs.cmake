# Every file the art program writes, relative to the asset folder (the build's OUTPUT list).
set(WISPENDALE_ART_OUTPUTS
  gui/chips.png gui/chips.xml
  contact_sheet.png)
