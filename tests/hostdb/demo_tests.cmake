# Checks of the demo plant (hostdb/demo). The test database must hold the
# small plant of seed 1 for March 2026; the test also loads the plant into a
# scratch database of its own, through the scripts of the source tree.
kovra_add_test(tst_demo_plant
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_plant_test.cpp
  LABELS db)
target_compile_definitions(tst_demo_plant PRIVATE KOVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
