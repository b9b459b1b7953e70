# The window as a web page (RAUMWOGEN_WEB_PAGE, built by scripts/web) in real browsers:
# tests/web/page.test.mjs under Node.js, once each in Chromium, Firefox and WebKit, with the
# native raumwogen-render for the pixels, and tests/web/accessibility.test.mjs (axe-core,
# the accessibility tree, both languages). Its modules come from npm ci (scripts/test).
find_program(RAUMWOGEN_NODE node REQUIRED)
# WebKit takes about 2 minutes on an idle machine and has taken 4.5 beside other tests.
foreach(browser chromium firefox webkit)
  add_test(NAME web_page_${browser}
    COMMAND ${RAUMWOGEN_NODE} --test-reporter=spec ${CMAKE_CURRENT_SOURCE_DIR}/web/page.test.mjs)
  set_tests_properties(web_page_${browser} PROPERTIES
    ENVIRONMENT
      "RAUMWOGEN_PAGE=${RAUMWOGEN_WEB_PAGE};RAUMWOGEN_BROWSER=${browser};RAUMWOGEN_RENDER=$<TARGET_FILE:raumwogen-render>"
    TIMEOUT 600
    RESOURCE_LOCK web_browser)
  add_test(NAME web_accessibility_${browser}
    COMMAND ${RAUMWOGEN_NODE} --test-reporter=spec
            ${CMAKE_CURRENT_SOURCE_DIR}/web/accessibility.test.mjs)
  set_tests_properties(web_accessibility_${browser} PROPERTIES
    ENVIRONMENT "RAUMWOGEN_PAGE=${RAUMWOGEN_WEB_PAGE};RAUMWOGEN_BROWSER=${browser}"
    TIMEOUT 600
    RESOURCE_LOCK web_browser)
endforeach()
