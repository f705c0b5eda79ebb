# Every file the art program writes, relative to the asset folder (the build's OUTPUT list).
set(WISPENDALE_ART_OUTPUTS contact_sheet.png
  600.png 800.png 1920.png 1080.png progress_bg.png progress_filler.png
  loading_tip_panel.png loading_play_button.png loading_play_button_down.png)
foreach(atlas chips covers gui magic_time particles map_items characters wheel_of_fortune_atlas)
  list(APPEND WISPENDALE_ART_OUTPUTS textures/${atlas}.png textures/${atlas}.xml)
endforeach()
foreach(lib gamefield_animations gamefield_runes_animations MagicTime1 gui_animations)
  list(APPEND WISPENDALE_ART_OUTPUTS share/gui/${lib}.png share/gui/${lib}_config.json)
endforeach()
foreach(who fairy gnome granny fox)
  list(APPEND WISPENDALE_ART_OUTPUTS share/map/animations/dialogchar_${who}.png share/map/animations/dialogchar_${who}_config.json)
endforeach()
foreach(lib intro_decor_1 intro_decor_2 intro_decor_2_repaired intro_decor_3 forest_decor_1 event_shoe_decor
    mapchars_intro mapchar_Owl)
  list(APPEND WISPENDALE_ART_OUTPUTS share/map/animations/${lib}.png share/map/animations/${lib}_config.json)
endforeach()
foreach(i 1 2 3)
  list(APPEND WISPENDALE_ART_OUTPUTS share/backgrounds/bg_${i}.png share/map/backgrounds/map_bg_${i}.png)
endforeach()
