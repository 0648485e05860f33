# The engine demo: a button, a counter, a card dragged onto a zone.
seed 1
date 2026-12-22
scene Demo
expect-text Canvas/Counter 押した回数: 0
click-text 押す
expect-text Canvas/Counter 押した回数: 1
drag Canvas/Row/Card2 Canvas/Zone
expect-text Canvas/Zone/Text 置いた: Card2
expect-visible Canvas/Banner true
wait 2
expect-visible Canvas/Banner false
