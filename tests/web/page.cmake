# The window as a web page (RAUMWOGEN_WEB_PAGE, built by scripts/web) in real browsers:
# tests/web/page.test.mjs under Node.js, once each in Chromium, Firefox and WebKit, with the
# native raumwogen-render for the pixels; tests/web/link.test.mjs (the start state by link,
# the picture at the screen's own pixels against the tool's scale, fit),
# tests/web/accessibility.test.mjs (axe-core, the accessibility tree, both languages),
# tests/web/clock.test.mjs (the model's clock with a test clock in place of the display's)
# and tests/web/meter.test.mjs (the measuring window: the probe by click, tap and keys, its
# files and reading against the native tool, both windows fitted) in the same three; and the
# web app folder beside the page (build/web/app) from a server on 127.0.0.1, in Chromium and
# in WebKit: its worker takes control and keeps the page running without the server; the
# app's home-screen hint in Chromium and Firefox. Their modules come from npm ci
# (scripts/test).
find_program(RAUMWOGEN_NODE node REQUIRED)
get_filename_component(RAUMWOGEN_WEB_DIR ${RAUMWOGEN_WEB_PAGE} DIRECTORY)

# add_browser_test(name script browser timeout [node options]): runs tests/web/<script> in
# <browser>.
# One test per engine at a time, so that the three engines run side by side; the longest
# start first (a fresh build has no test times of its own to order them by).
function(add_browser_test name script browser timeout)
  add_test(NAME ${name}
    COMMAND ${RAUMWOGEN_NODE} --test-reporter=spec ${ARGN} ${CMAKE_CURRENT_SOURCE_DIR}/web/${script})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT
      "RAUMWOGEN_PAGE=${RAUMWOGEN_WEB_PAGE};RAUMWOGEN_APP=${RAUMWOGEN_WEB_DIR}/app;RAUMWOGEN_BROWSER=${browser};RAUMWOGEN_RENDER=$<TARGET_FILE:raumwogen-render>"
    TIMEOUT ${timeout}
    COST ${timeout}
    RESOURCE_LOCK web_${browser})
endfunction()

# WebKit takes about 2 minutes on an idle machine and has taken 4.5 beside other tests.
foreach(browser chromium firefox webkit)
  add_browser_test(web_page_${browser} page.test.mjs ${browser} 600)
  # The paused page's processor time, counted with nothing else running.
  add_browser_test(web_idle_${browser} page.test.mjs ${browser} 300
    "--test-name-pattern=the page does no work")
  set_property(TEST web_idle_${browser} APPEND PROPERTY ENVIRONMENT RAUMWOGEN_ALONE=1)
  set_tests_properties(web_idle_${browser} PROPERTIES RUN_SERIAL ON)
  add_browser_test(web_clock_${browser} clock.test.mjs ${browser} 600)
  # The frames counted on the display's own clock: alone, as no other test's load is a
  # classroom machine's.
  add_browser_test(web_display_rate_${browser} clock.test.mjs ${browser} 300)
  set_property(TEST web_display_rate_${browser} APPEND PROPERTY ENVIRONMENT RAUMWOGEN_REAL_DISPLAY=1)
  set_tests_properties(web_display_rate_${browser} PROPERTIES RUN_SERIAL ON)
  add_browser_test(web_accessibility_${browser} accessibility.test.mjs ${browser} 600)
  # The measuring window waits twice for 2048 frames: about 35 s each at 60 frames a second,
  # over two minutes in WebKit under Xvfb.
  add_browser_test(web_meter_${browser} meter.test.mjs ${browser} 1500)
  add_browser_test(web_link_${browser} link.test.mjs ${browser} 600)
endforeach()
foreach(browser chromium webkit)
  add_browser_test(web_app_${browser} app.test.mjs ${browser} 300)
endforeach()
# The web app's home-screen hint: on emulated iPads and iPhones in Chromium; elsewhere not
# there.
foreach(browser chromium firefox)
  add_browser_test(web_home_screen_${browser} home_screen.test.mjs ${browser} 300)
endforeach()
