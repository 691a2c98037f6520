# find_package(Qor) gives Qor::qorvbm, Qor::qorlib, Qor::qorrend and Qor::platform.
include(${CMAKE_CURRENT_LIST_DIR}/QorTargets.cmake)
