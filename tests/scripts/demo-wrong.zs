# Must fail: the counter starts at 0.
scene Demo
expect-text Canvas/Counter 押した回数: 3
